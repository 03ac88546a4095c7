#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::UI::Buttons {
class MultiplyButton;
}
namespace Scripts::UI::Displays {
class ZombieTable;
}
namespace Scripts::UI::Upgrade {
class UpgradeMenu;
}
namespace Scripts::Units {
class ZombieManager;
}

namespace Scripts::UI::Windows {

// Fills the results window at the end of the level, won or lost: the banner, the killed
// zombies and the reward the battle has earned.
class ResultsScreen final : public engine::Component {
public:
    struct Links {
        engine::SceneObject* winResults = nullptr;
        engine::SceneObject* loseResults = nullptr;
        Displays::ZombieTable* zombieTable = nullptr;
        engine::Text* rewardText = nullptr;
        Buttons::MultiplyButton* multiplyButton = nullptr;
        engine::Text* getOnlyButtonText = nullptr;
    };

    explicit ResultsScreen(const Links& links) : links(links) {}

    const Links links;

    void UpdateResults(bool isWin);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    Units::ZombieManager* _zombieManager = nullptr;
    UI::Upgrade::UpgradeMenu* _upgradeMenu = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
};

}  // namespace Scripts::UI::Windows
