#include "train/Resources/ServicesInstaller.h"

#include "engine/core/Container.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelGeneration.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Train/Train.h"
#include "train/UI/Windows/WindowsManager.h"
#include "train/Units/ZombieManager.h"
#include "train/VibrationManager.h"
#include "train/Weapons/WeaponManager.h"

namespace Scripts::Resources {

// In the order of the installer's fields.
void ServicesInstaller::Inject(engine::Container& container) {
    container.Bind(*moneyWallet);
    container.Bind(*windowsManager);
    container.Bind(*zombieManager);
    container.Bind(*gameStateManager);
    container.Bind(*levelManager);
    container.Bind(*train);
    container.Bind(*levelGeneration);
    container.Bind(*weaponManager);
    container.Bind(*vibrationManager);
}

}  // namespace Scripts::Resources
