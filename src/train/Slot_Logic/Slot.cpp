/*
 * Holds at most one turret and keeps four things in step with it: the handle, the state, the pad's
 * colour and the stored level. Turrets arrive by Init from the settings, by SpawnWeapon from a
 * purchase or a merge, or by Refresh from a drop, and each of these ways ends in SetWeaponToSlot.
 * Init has to run before any of the others, since it builds the key under which the level is
 * stored. The slot manager is told when a drop or a clearing changes the state, so that its list
 * of free slots follows.
 */
#include "train/Slot_Logic/Slot.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/services/HapticPreset.h"
#include "engine/tween/TweenService.h"
#include "engine/util/Log.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/VibrationManager.h"
#include "train/Weapons/Weapon.h"
#include "train/Weapons/WeaponManager.h"

#include <algorithm>
#include <stdexcept>

namespace Scripts::Slot_Logic {

void Slot::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _weaponManager = &container.Resolve<Weapons::WeaponManager>();
    _slotManager = &container.Resolve<SlotManager>();
    _vibrationManager = &container.Resolve<VibrationManager>();
    _settings = &container.Resolve<engine::SettingsStore>();
}

void Slot::Created() {
    // The arrow is optional, hence the null checks here and in EnablePointer.
    if (links.pointer != nullptr) links.pointer->SetActive(false);
}

void Slot::Started() {
    _gameStateManager->AttackStarted.Subscribe(*this, [this] {
        // The pad disappears when the battle begins, and nothing in this class shows it again.
        links.meshRenderer->GetObject().SetActive(false);
        SetWeaponsState(true);
    });
    _gameStateManager->Victory.Subscribe(*this, [this] { SetWeaponsState(false); });
    _gameStateManager->Fail.Subscribe(*this, [this] { SetWeaponsState(false); });
}

void Slot::SetWeaponsState(bool attack) {
    if (Weapons::Weapon* weapon = _weapon.Get())
        weapon->ChangeState(attack ? Weapons::WeaponState::Attack : Weapons::WeaponState::Idle);
}

std::int32_t Slot::WeaponHealth() const {
    const Weapons::Weapon* weapon = _weapon.Get();
    return weapon != nullptr ? weapon->Health() : 0;
}

std::int32_t Slot::GetCurrentLevel() const {
    const Weapons::Weapon* weapon = _weapon.Get();
    return weapon != nullptr ? weapon->Level() : NoSlotLevel;
}

void Slot::Init() {
    // The fourth sibling, index 3, stores under "weaponLevel3". Reordering the slots in the scene
    // would therefore hand stored turrets to other slots.
    _saveKey = SaveKeyPrefix + std::to_string(GetTransform().SiblingIndex());
    std::int32_t level = _settings->GetInt(_saveKey, NoSlotLevel);
    // A level the templates no longer have keeps the turret at the highest one.
    if (level > _weaponManager->MaxWeaponLevel()) {
        engine::Log::Error("Settings key \"{}\" holds turret level {}, above the highest, {}",
                           _saveKey, level, _weaponManager->MaxWeaponLevel());
        level = _weaponManager->MaxWeaponLevel();
    }
    // A stored -1 means an empty slot. A restored turret appears without its effect.
    if (level >= 0) SpawnWeapon(level, false);
    ChangeColor(nullptr);
}

void Slot::SetWeaponToSlot(Weapons::Weapon& weapon) {
    _weapon = engine::Handle<Weapons::Weapon>(weapon);
    _slotState = SlotState::Busy;
    ChangeColor(nullptr);
    _settings->SetInt(_saveKey, weapon.Level());
}

// Lets go of the turret without destroying it, so that it can live on in another slot.
void Slot::ClearSlot() {
    // A glide left running would keep pulling the turret back to this slot.
    if (_glide) StopRoutine(_glide);
    _glide = {};
    _weapon.Reset();
    _slotState = SlotState::Empty;
    ChangeColor(nullptr);
    // The manager reads State() during this call, so the state must already be Empty.
    _slotManager->RefreshSlots(*this);
    _settings->SetInt(_saveKey, NoSlotLevel);
}

void Slot::SetWeaponWithMotion(Weapons::Weapon& weapon) {
    SetWeaponToSlot(weapon);
    _glide = StartRoutine(MoveWeaponToPosition(engine::Handle<Weapons::Weapon>(weapon)));
    _slotManager->RefreshSlots(*this);
    weapon.GetTransform().SetParent(links.weaponPosition, true);
}

// The target is read anew each frame: the train moves under the gliding turret.
engine::Routine Slot::MoveWeaponToPosition(engine::Handle<Weapons::Weapon> weapon) {
    const glm::vec3 start = weapon->GetTransform().Position();
    const float motionTime = settings.motionTime;
    // With a motionTime of 0.2 and frames of 0.08 seconds, progress runs 0, 0.4, 0.8 and then the
    // loop ends. A motionTime of 0 skips the loop, and with it the division.
    for (float elapsed = 0.0f; elapsed < motionTime; elapsed += GetTime().DeltaTime()) {
        const glm::vec3 target = links.weaponPosition->Position();
        const float progress = std::clamp(elapsed / motionTime, 0.0f, 1.0f);
        weapon->GetTransform().SetPosition(start + (target - start) * progress);
        co_await engine::NextFrame{};
        // The turret may have been destroyed during the wait, for example by a merge, so the
        // handle is checked before it is used again.
        if (!weapon) co_return;
    }
    // Puts the turret exactly on its place, because the loop ends before progress reaches 1.
    weapon->GetTransform().SetPosition(links.weaponPosition->Position());
}

// An empty slot takes the turret, a busy one merges with it when the levels allow, and otherwise
// the two turrets change places.
bool Slot::Refresh(Weapons::Weapon& weapon, Slot& previousSlot) {
    switch (_slotState) {
        case SlotState::Empty:
            SetWeaponWithMotion(weapon);
            return false;
        case SlotState::Busy:
            if (CanUpgrade(weapon)) {
                Upgrade(weapon);
                return true;
            }
            // The resident turret goes back through the other slot's Empty case, so previousSlot
            // must have been cleared before a swap. This comes before ClearSlot, which resets the
            // _weapon handle read here.
            previousSlot.Refresh(*_weapon, previousSlot);
            ClearSlot();
            SetWeaponWithMotion(weapon);
            return false;
    }
    throw std::out_of_range("_slotState");
}

bool Slot::CanUpgrade(const Weapons::Weapon& weapon) const {
    const std::int32_t level = GetCurrentLevel();
    // The highest level never merges, as there is no template above it.
    return level < _weaponManager->MaxWeaponLevel() && level == weapon.Level();
}

void Slot::Upgrade(Weapons::Weapon& weapon) {
    // Read before the turrets are destroyed: two of level 2 become one of level 3.
    const std::int32_t level = weapon.Level();
    GetScene().Destroy(weapon.GetObject());
    GetScene().Destroy(_weapon->GetObject());
    // Replaces the handle to the destroyed turret and stores the new level. The slot stays Busy
    // throughout, so the manager's list needs no refresh.
    SpawnWeapon(level + 1, true);
    BounceWeapon();
    _vibrationManager->Haptic(engine::HapticPreset::MediumImpact);
}

// Does not tell the manager: CreateNewWeapon removes the slot from the free list itself, and at
// the start the manager reads the state after Init.
Weapons::Weapon& Slot::SpawnWeapon(std::int32_t level, bool showFx) {
    Weapons::Weapon& weapon = _weaponManager->CreateWeapon(level, *links.weaponPosition);
    SetWeaponToSlot(weapon);
    if (engine::SceneObject* appear = weapon.AppearFx()) appear->SetActive(showFx);
    return weapon;
}

// A bounce cut short leaves the scale where it was, and the next one grows from there.
void Slot::BounceWeapon() {
    if (engine::Tween* running = _scaleTween.Get()) running->Kill();
    engine::Transform& position = *links.weaponPosition;
    engine::Tween& bounce = Tweens().ScaleLocal(position, position.LocalScale() * settings.scaleEffect,
                                                settings.scaleEffectDuration * 0.5f);
    // Two yoyo loops go up and back, each taking half the duration: 0.15 seconds out and 0.15 back
    // for the default 0.3.
    bounce.SetLoops(2, engine::LoopType::Yoyo);
    _scaleTween = engine::Handle<engine::Tween>(bounce);
}

void Slot::ChangeColor(const Weapons::Weapon* weapon) {
    // `weapon` is the turret being dragged, or null when there is none. Neither held nor dragged
    // leaves the default colour, and the three tests below cover the other combinations.
    const bool holds = _weapon.Get() != nullptr;
    engine::Color color = settings.empty;
    if (!holds && weapon != nullptr) color = settings.freePlace;
    if (holds && weapon == nullptr) color = settings.busy;
    if (holds && weapon != nullptr)
        color = CanUpgrade(*weapon) ? settings.enabledUpgrade : settings.disabledUpgrade;
    links.meshRenderer->MaterialInstance()->SetColor(engine::Material::ColorProperty, color);
}

void Slot::EnablePointer(bool isEnabled) {
    // An arrow is shown only where there is a turret to point at.
    if (links.pointer != nullptr) links.pointer->SetActive(isEnabled && _weapon.Get() != nullptr);
}

}  // namespace Scripts::Slot_Logic
