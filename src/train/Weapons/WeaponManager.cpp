#include "train/Weapons/WeaponManager.h"

#include "engine/core/Scene.h"
#include "train/Weapons/Weapon.h"

#include <cassert>

namespace Scripts::Weapons {

Weapon& WeaponManager::CreateWeapon(std::int32_t level, engine::Transform& parent) {
    assert(level >= 0 && level <= MaxWeaponLevel());
    engine::SceneObject& created =
        GetScene().Instantiate(*_weapons[static_cast<size_t>(level)], &parent);
    Weapon* weapon = created.GetComponent<Weapon>();
    assert(weapon != nullptr);
    weapon->SetLevel(level);
    // On the manager, so that the announcement outlives a weapon merged away this frame.
    StartRoutine(UpgradeTrainHealth());
    return *weapon;
}

engine::Routine WeaponManager::UpgradeTrainHealth() {
    co_await engine::EndOfFrame{};
    OnNewWeapon.Raise();
}

}  // namespace Scripts::Weapons
