#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "train/Slot_Logic/SlotState.h"

#include <cstdint>
#include <string>

namespace engine {
class MeshView;
class SettingsStore;
class Transform;
class Tween;
}  // namespace engine
namespace Scripts {
class VibrationManager;
}
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Weapons {
class Weapon;
class WeaponManager;
}  // namespace Scripts::Weapons

namespace Scripts::Slot_Logic {

class SlotManager;

// A place for one turret on the train. Its pad shows by colour what a drop of the dragged turret
// would do; it glides a turret into place, merges two of equal level into one of the next, and
// stores its turret's level under "weaponLevel" and its index among its siblings.
class Slot final : public engine::Component {
public:
    static constexpr std::int32_t NoSlotLevel = -1;
    static constexpr const char* SaveKeyPrefix = "weaponLevel";

    struct Settings {
        engine::Color empty;
        engine::Color freePlace;
        engine::Color enabledUpgrade;
        engine::Color disabledUpgrade;
        engine::Color busy;
        float motionTime = 0.2f;
        float scaleEffect = 1.2f;  // 0.5 to 2
        float scaleEffectDuration = 0.3f;
    };
    struct Links {
        engine::MeshView* meshRenderer = nullptr;
        engine::SceneObject* pointer = nullptr;  // the tutorial arrow
        engine::Transform* weaponPosition = nullptr;
    };

    Slot(const Settings& settings, const Links& links) : settings(settings), links(links) {}

    const Settings settings;
    const Links links;

    SlotState State() const { return _slotState; }
    std::int32_t WeaponHealth() const;
    std::int32_t GetCurrentLevel() const;
    Weapons::Weapon* GetWeaponFromSlot() const { return _weapon.Get(); }
    const std::string& SaveKey() const { return _saveKey; }

    void Init();
    void ClearSlot();
    void SetWeaponWithMotion(Weapons::Weapon& weapon);
    // The drop of `weapon`, taken from `previousSlot`, here: true when the two merged.
    bool Refresh(Weapons::Weapon& weapon, Slot& previousSlot);
    Weapons::Weapon& SpawnWeapon(std::int32_t level, bool showFx);
    void ChangeColor(const Weapons::Weapon* weapon);
    void EnablePointer(bool isEnabled);

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;

private:
    bool CanUpgrade(const Weapons::Weapon& weapon) const;
    void SetWeaponToSlot(Weapons::Weapon& weapon);
    void Upgrade(Weapons::Weapon& weapon);
    void BounceWeapon();
    void SetWeaponsState(bool attack);
    engine::Routine MoveWeaponToPosition(engine::Handle<Weapons::Weapon> weapon);

    SlotState _slotState = SlotState::Empty;
    engine::Handle<Weapons::Weapon> _weapon;
    std::string _saveKey = SaveKeyPrefix;
    engine::Handle<engine::Tween> _scaleTween;
    engine::RoutineHandle _glide;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Weapons::WeaponManager* _weaponManager = nullptr;
    SlotManager* _slotManager = nullptr;
    VibrationManager* _vibrationManager = nullptr;
    engine::SettingsStore* _settings = nullptr;
};

}  // namespace Scripts::Slot_Logic
