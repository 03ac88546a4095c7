/*
 * Creates one weapon for each configured turret and switches them all between attack and idle on
 * the game state manager's events. Inject has to run before Started, which uses both managers it
 * resolves.
 */
#include "train/authoring/FixedTurrets.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Weapons/Weapon.h"
#include "train/Weapons/WeaponManager.h"

namespace Scripts::authoring {

void FixedTurrets::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _weaponManager = &container.Resolve<Weapons::WeaponManager>();
}

void FixedTurrets::Started() {
    for (const FixedTurret& turret : _turrets) {
        // A child of this component's object, so the turret rides along with it.
        engine::SceneObject& place = GetScene().CreateObject("TurretPlace", &GetTransform());
        place.GetTransform().SetLocalPosition(turret.localPosition);
        Weapons::Weapon& weapon = _weaponManager->CreateWeapon(turret.level, place.GetTransform());
        // A weapon may have no appear effect; where there is one, it is switched off for turrets
        // present from the start.
        if (engine::SceneObject* appear = weapon.AppearFx()) appear->SetActive(false);
        _weapons.push_back(&weapon);
    }
    _gameStateManager->AttackStarted.Subscribe(*this, [this] { SetStates(true); });
    _gameStateManager->Victory.Subscribe(*this, [this] { SetStates(false); });
    _gameStateManager->Fail.Subscribe(*this, [this] { SetStates(false); });
}

void FixedTurrets::SetStates(bool attack) {
    for (Weapons::Weapon* weapon : _weapons)
        weapon->ChangeState(attack ? Weapons::WeaponState::Attack : Weapons::WeaponState::Idle);
}

}  // namespace Scripts::authoring
