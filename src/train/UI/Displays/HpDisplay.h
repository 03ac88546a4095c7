#pragma once

#include "engine/core/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
namespace Scripts::Train {
class Train;
}

namespace Scripts::UI::Displays {

// The train's health as "current/max" and as a bar.
class HpDisplay final : public engine::Component {
public:
    struct Links {
        engine::Text* hpText = nullptr;
        engine::Slider* slider = nullptr;
    };

    explicit HpDisplay(const Links& links) : links(links) {}

    const Links links;

    void Display();

protected:
    void Inject(engine::Container& container) override;
    // At creation, so that the train's first refill is heard.
    void Created() override;

private:
    Train::Train* _train = nullptr;
};

}  // namespace Scripts::UI::Displays
