#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Subscription.h"
#include "engine/render/Color.h"
#include "train/Units/AttackingObject.h"
#include "train/Weapons/WeaponState.h"

#include <memory>

namespace engine {
class Material;
class MeshView;
class SceneObject;
class Transform;
class Tween;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::UI::Upgrade {
class UpgradeMenu;
}
namespace Scripts::Units {
class Zombie;
class ZombieManager;
}  // namespace Scripts::Units

namespace Scripts::Weapons {

class SpeedUpLogic;

// A turret on the train: idle while the player prepares, attacking in the battle. It aims at
// the nearest zombie, chosen anew every frame; the kinds decide how an attack reaches it.
class Weapon : public Units::AttackingObject {
public:
    static constexpr float DestroyColorChangeDuration = 0.35f;
    static constexpr float MaxShakeStrength = 0.05f;  // world units, at full tap speed-up

    struct Settings {
        engine::Color destroyedColor{0.15f, 0.15f, 0.15f, 1.0f};
    };
    struct Links {
        engine::Transform* gunTransform = nullptr;
        engine::MeshView* gunRenderer = nullptr;
        engine::MeshView* baseRenderer = nullptr;
        std::shared_ptr<engine::Material> transparentMaterial;  // while dragged
        engine::SceneObject* appearFx = nullptr;
        engine::SceneObject* destroyFx = nullptr;  // optional
    };

    Weapon(const AttackingObject::Settings& base, const Settings& settings, Links links);

    // The effective values: the upgrades and the tap speed-up enter here, read every time.
    float CoolDown() const override;
    std::int32_t Damage() const override;

    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) { _level = level; }
    engine::SceneObject* AppearFx() const { return links.appearFx; }
    WeaponState CurrentState() const { return _currentState; }
    void ChangeState(WeaponState newState) { _currentState = newState; }
    void SetGreenColor(bool isGreen);
    Units::Zombie* TargetZombie() const { return _targetZombie.Get(); }

    const Settings settings;

    const Links links;

protected:
    void Inject(engine::Container& container) override;
    void Started() override;
    // When switched off or destroyed: a turret off the train neither glows nor shakes.
    void Deactivated() override;
    // Every frame: the state's step. Throws std::out_of_range for a state outside the enum.
    void Step() override;
    virtual void IdleState() {}
    virtual void AttackState() { Rotate(); }

    void UpdateTargetZombie();
    // Chooses the target and turns the gun toward it about the vertical axis.
    void Rotate();
    // A target within the attack radius, measured to its position, the radius included.
    bool CanAttack() const;
    Units::ZombieManager& Zombies() const { return *_zombieManager; }

private:
    void DestroyWeapon();
    // Glows and shakes the turret with the tap speed-up's strength.
    void Shake();

    WeaponState _currentState = WeaponState::Idle;
    std::int32_t _level = 0;
    std::shared_ptr<engine::Material> _gunMaterial;
    engine::Handle<Units::Zombie> _targetZombie;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    UI::Upgrade::UpgradeMenu* _upgradeMenu = nullptr;
    SpeedUpLogic* _speedUpLogic = nullptr;
    engine::Handle<engine::Tween> _tween;
    engine::Subscription _shakeSubscription;
};

}  // namespace Scripts::Weapons
