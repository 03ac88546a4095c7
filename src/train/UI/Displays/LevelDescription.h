#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}
namespace Scripts::Levels {
class Level;
class LevelManager;
}  // namespace Scripts::Levels

namespace Scripts::UI::Displays {

// The level title on the preparation window.
class LevelDescription final : public engine::Component {
public:
    struct Links {
        engine::Text* levelText = nullptr;
    };

    explicit LevelDescription(const Links& links) : links(links) {}

    const Links links;

    void UpdateText(const Levels::Level& currentLevel);

protected:
    void Inject(engine::Container& container) override;
    // Subscribes when first enabled; the scene starts it before the level manager loads the
    // level, so it hears that level.
    void Started() override;

private:
    Levels::LevelManager* _levelManager = nullptr;
};

}  // namespace Scripts::UI::Displays
