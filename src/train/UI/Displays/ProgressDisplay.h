#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "train/Levels/Level.h"

namespace engine {
class Slider;
class Text;
class Tween;
class UiGroup;
class UiRect;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class LevelManager;
}
namespace Scripts::Units {
class ZombieManager;
}

namespace Scripts::UI::Displays {

// The battle HUD's level numbers, the bar of zombie health destroyed with the marker where the
// last wave begins, and the distance label's visibility.
class ProgressDisplay final : public engine::Component {
public:
    static constexpr float BarSpeed = 0.1f;  // bar values a second

    struct Links {
        engine::UiGroup* distanceTextObject = nullptr;
        engine::Text* currentLevelText = nullptr;
        engine::Text* nextLevelText = nullptr;
        engine::Slider* progressSlider = nullptr;
        engine::UiRect* bossPointer = nullptr;
        engine::UiRect* leftPosition = nullptr;
        engine::UiRect* rightPosition = nullptr;
    };

    explicit ProgressDisplay(const Links& links) : links(links) {}

    const Links links;

    void DisplayHp();
    void EnableDistanceObject(bool isEnabled);
    void UpdateLevelText(const Levels::Level& level);
    void UpdateBossPosition();

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;

private:
    engine::Handle<engine::Tween> _tween;
    Units::ZombieManager* _zombieManager = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Levels::LevelManager* _levelManager = nullptr;
};

}  // namespace Scripts::UI::Displays
