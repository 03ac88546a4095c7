#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}
namespace Scripts::Train {
class Train;
}

namespace Scripts::UI::Displays {

// The distance travelled in the battle, in metres up to a kilometre and in kilometres beyond.
class DistanceDisplay final : public engine::Component {
public:
    struct Links {
        engine::Text* distanceText = nullptr;
    };

    explicit DistanceDisplay(const Links& links) : links(links) {}

    const Links links;

    void Display(float value);
    static std::string DistanceText(float value);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    Train::Train* _train = nullptr;
};

}  // namespace Scripts::UI::Displays
