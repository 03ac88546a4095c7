#pragma once

#include "engine/core/Component.h"

namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class LevelGeneration;
class LevelManager;
}  // namespace Scripts::Levels
namespace Scripts::Money_Logic {
class MoneyWallet;
}
namespace Scripts::Train {
class Train;
}
namespace Scripts::UI::Windows {
class WindowsManager;
}
namespace Scripts::Units {
class ZombieManager;
}
namespace Scripts::Weapons {
class WeaponManager;
}
namespace Scripts {
class VibrationManager;
}

namespace Scripts::Resources {

// The scene's service registry: binds the single instances of the game's managers in the
// container. The scene creates it first, so its bindings exist before any other object is
// injected.
class ServicesInstaller final : public engine::Component {
public:
    Money_Logic::MoneyWallet* moneyWallet = nullptr;
    UI::Windows::WindowsManager* windowsManager = nullptr;
    Units::ZombieManager* zombieManager = nullptr;
    Game_States::GameStateManager* gameStateManager = nullptr;
    Levels::LevelManager* levelManager = nullptr;
    Train::Train* train = nullptr;
    Levels::LevelGeneration* levelGeneration = nullptr;
    Weapons::WeaponManager* weaponManager = nullptr;
    VibrationManager* vibrationManager = nullptr;

protected:
    void Inject(engine::Container& container) override;
};

}  // namespace Scripts::Resources
