/*
 * Holds the behaviour that turrets share. Step runs the virtual IdleState or AttackState for the
 * current state, while the tap and failure effects are driven by events. An attack step calls
 * Rotate first, which picks and stores the target, and then CanAttack, which tests that stored
 * target. Inject must come before Started, which subscribes through the services resolved there.
 */
#include "train/Weapons/Weapon.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshView.h"
#include "engine/render/Material.h"
#include "engine/render/TweenColor.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TweenService.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Helpers/YawTurn.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"
#include "train/Weapons/SpeedUpLogic.h"

#include <stdexcept>
#include <string>

namespace Scripts::Weapons {

Weapon::Weapon(const AttackingObject::Settings& base, const Settings& settings, Links links)
    : AttackingObject(base), settings(settings), links(std::move(links)) {}

void Weapon::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _zombieManager = &container.Resolve<Units::ZombieManager>();
    _upgradeMenu = &container.Resolve<UI::Upgrade::UpgradeMenu>();
    _speedUpLogic = &container.Resolve<SpeedUpLogic>();
}

void Weapon::Started() {
    _currentState = WeaponState::Idle;
    // Kept so that Shake can tint the gun and SetGreenColor can put this material back after a
    // drag.
    _gunMaterial = links.gunRenderer->MaterialInstance();
    // The subscription is stored because Deactivated has to end it by hand.
    _shakeSubscription = _speedUpLogic->OnTapCountChanged.Subscribe(*this, [this] { Shake(); });
    _gameStateManager->Fail.Subscribe(*this, [this] { DestroyWeapon(); });
}

void Weapon::Deactivated() {
    if (_shakeSubscription) _speedUpLogic->OnTapCountChanged.Unsubscribe(_shakeSubscription);
    _shakeSubscription = {};
    if (engine::Tween* running = _tween.Get()) running->Kill();
}

// Runs on every change of the tap count, up or down, and replaces the running shake with one of
// the new strength.
void Weapon::Shake() {
    const float p = _speedUpLogic->EffectPower();
    _gunMaterial->SetColor(engine::Material::EmissionColorProperty, {p, 0.0f, 0.0f, 1.0f});
    _gunMaterial->EnableKeyword(engine::Material::EmissionColorProperty);
    if (engine::Tween* running = _tween.Get()) {
        // Rewinding first puts the turret back at its resting place. The next shake starts from
        // the current local position, so without this the offsets would add up from tap to tap.
        running->Rewind();
        running->Kill();
    }
    // The last tap has expired: the emission is already black and the old shake gone, so the
    // turret stays at rest.
    if (p == 0.0f) return;
    // About the turret's place on the train: a shake of the world position would pin it to the
    // spot where the moving train was when the shake began.
    engine::Transform& transform = GetTransform();
    engine::Tween& shake = Tweens().Shake(
        Life(), [&transform] { return transform.LocalPosition(); },
        [&transform](glm::vec3 position) { transform.SetLocalPosition(position); },
        {_speedUpLogic->EffectDuration(), MaxShakeStrength * p, 10, 90.0f, false, true});
    // Loops until the next count change or deactivation ends it, and runs on unscaled time as the
    // taps do.
    shake.SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo).SetUnscaled();
    _tween = engine::Handle<engine::Tween>(shake);
}

// Both factors divide: a base of 1 second with a tap speed-up of 2 and an upgrade coefficient of
// 1.25 gives 1 / 2 / 1.25 = 0.4 seconds.
float Weapon::CoolDown() const {
    return AttackingObject::CoolDown() / _speedUpLogic->CoolDownSpeedUp() /
           _upgradeMenu->AltSpeedCoefficient();
}

// Rounds toward zero: a coefficient of 1.5 on 15 damage gives 22, not 22.5.
std::int32_t Weapon::Damage() const {
    return static_cast<std::int32_t>(_upgradeMenu->DamageCoefficient() *
                                     static_cast<float>(AttackingObject::Damage()));
}

void Weapon::Step() {
    switch (_currentState) {
        case WeaponState::Idle:
            IdleState();
            return;
        case WeaponState::Attack:
            AttackState();
            return;
    }
    throw std::out_of_range("_currentState");
}

void Weapon::UpdateTargetZombie() {
    _targetZombie = _zombieManager->GetNearestZombie(GetTransform());
}

void Weapon::Rotate() {
    UpdateTargetZombie();
    // With no zombie to aim at, the gun keeps its last heading.
    if (!_targetZombie) return;
    engine::Transform& gun = *links.gunTransform;
    // Aims from the gun to the zombie's shoot point, whereas CanAttack measures between the two
    // objects' own positions.
    const glm::vec3 toTarget = _targetZombie->ShootPoint().Position() - gun.Position();
    Helpers::TurnToYaw(gun, Helpers::YawOf(toTarget), GetTime().DeltaTime());
}

bool Weapon::CanAttack() const {
    if (!_targetZombie) return false;
    const float distance =
        glm::distance(GetTransform().Position(), _targetZombie->GetTransform().Position());
    return distance <= AttackRadius();
}

// After a drag the base shows the gun's material instance too.
void Weapon::SetGreenColor(bool isGreen) {
    // Leaving green needs the material stored by Started, so that must have run before.
    const std::shared_ptr<engine::Material>& material =
        isGreen ? links.transparentMaterial : _gunMaterial;
    links.gunRenderer->SetMaterial(material);
    links.baseRenderer->SetMaterial(material);
}

void Weapon::DestroyWeapon() {
    // Without an effect object the darkening below is skipped as well.
    if (links.destroyFx == nullptr) return;
    links.destroyFx->SetActive(true);
    for (engine::MeshView* view : {links.gunRenderer, links.baseRenderer}) {
        engine::TweenColor(Tweens(), view->MaterialInstance(), Life(),
                           std::string(engine::Material::ColorProperty), settings.destroyedColor,
                           DestroyColorChangeDuration);
    }
}

}  // namespace Scripts::Weapons
