/*
 * Runs a drag as a three-state machine, one state per Step. Empty waits for a press on an occupied
 * slot and takes its turret, Busy moves the turret and tracks the slot below the pointer until
 * release, and FinishDragging cleans up one frame later. The turret and both slots are held
 * through handles, since a turret may be destroyed by the drop itself.
 */
#include "train/Input_Logic/DragManager.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ColliderRaycaster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Input_Logic/InputHandler.h"
#include "train/Slot_Logic/Slot.h"
#include "train/Weapons/Weapon.h"

#include <stdexcept>

namespace Scripts::Input_Logic {

using Slot_Logic::Slot;
using Slot_Logic::SlotState;

void DragManager::Inject(engine::Container& container) {
    _inputHandler = &container.Resolve<InputHandler>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void DragManager::Created() {
    links.raycaster->SetEventMask(settings.layerMask);
}

void DragManager::Step() {
    switch (_currentDragState) {
        case DragState::Empty:
            StartDragging();
            return;
        case DragState::Busy:
            Drag();
            return;
        case DragState::FinishDragging:
            EndDragging();
            return;
    }
    throw std::out_of_range("currentDragState");
}

// Asked every frame while held, so a press that slides onto a turret picks it up.
void DragManager::StartDragging() {
    if (!_inputHandler->IsTouchStarted()) return;
    // Tested at pick-up only; a drag already under way is carried through to its release.
    if (_gameStateManager->CurrentState() != Game_States::GameState::PrepareToBattle) return;
    Slot* slot = CastRay();
    if (slot == nullptr || slot->State() == SlotState::Empty) return;
    // The weapon is fetched before ClearSlot runs, as the slot is the source of the pointer.
    Weapons::Weapon* weapon = slot->GetWeaponFromSlot();
    _selectedWeapon = engine::Handle<Weapons::Weapon>(weapon);
    weapon->SetGreenColor(true);
    // Kept for the drop, which needs the origin to send the turret back or to hand to the target
    // slot.
    _previousSlot = engine::Handle<Slot>(slot);
    slot->ClearSlot();
    _currentDragState = DragState::Busy;
}

void DragManager::Drag() {
    MoveWeapon();
    // Comes before the release test, so the drop goes to the slot found in this same frame.
    UpdateSelectedSlot();
    if (!_inputHandler->IsTouchReleased()) return;
    // The drop happens in this frame; EndDragging follows in the next Step.
    _currentDragState = DragState::FinishDragging;
    SetWeapon();
}

// A merge destroys the dragged turret: then there is nothing to restore.
void DragManager::EndDragging() {
    if (Weapons::Weapon* weapon = _selectedWeapon.Get()) weapon->SetGreenColor(false);
    _selectedWeapon.Reset();
    _selectedSlot.Reset();
    _currentDragState = DragState::Empty;
}

void DragManager::MoveWeapon() {
    engine::Transform& weapon = _selectedWeapon->GetTransform();
    const glm::vec3 touch = _inputHandler->TouchPosition();
    // A touch has no depth of its own, so the turret's present distance from the camera is used to
    // turn the pixel into a world point.
    const float depth = links.mainCamera->WorldToScreenPoint(weapon.Position()).z;
    const glm::vec3 point = links.mainCamera->ScreenToWorldPoint({touch.x, touch.y, depth});
    weapon.SetPosition({point.x, settings.yWeaponPosition, point.z});
    glm::vec3 local = weapon.LocalPosition();
    // Added in the parent's space, so its direction in the world follows the parent's rotation.
    local.z += settings.zWeaponPosition;
    weapon.SetLocalPosition(local);
}

void DragManager::UpdateSelectedSlot() {
    Slot* hit = CastRay();
    Slot* selected = _selectedSlot.Get();
    // Also covers null against null, so colours are touched only when the pointer enters or leaves
    // a slot.
    if (hit == selected) return;
    if (selected != nullptr) selected->ChangeColor(nullptr);
    _selectedSlot = engine::Handle<Slot>(hit);
    if (hit != nullptr) hit->ChangeColor(_selectedWeapon.Get());
}

void DragManager::SetWeapon() {
    Slot* selected = _selectedSlot.Get();
    // Released over no slot: the turret travels back to where it was picked up.
    if (selected == nullptr) {
        _previousSlot->SetWeaponWithMotion(*_selectedWeapon);
        return;
    }
    // Refresh settles what happens on the target slot; only a true result is announced as a merge.
    if (selected->Refresh(*_selectedWeapon, *_previousSlot)) OnMerge.Raise();
}

// The slot whose collider the pointer ray meets first, or null.
Slot* DragManager::CastRay() const {
    // Brings transforms changed since the last physics update into the physics world, so that the
    // ray meets colliders where they now stand.
    GetScene().Physics().SyncTransforms();
    const glm::vec3 touch = _inputHandler->TouchPosition();
    const auto hit = links.raycaster->Raycast({touch.x, touch.y});
    if (!hit) return nullptr;
    // A collider whose object has no Slot gives null, which callers treat like a miss.
    return hit->collider->GetObject().GetComponent<Slot>();
}

}  // namespace Scripts::Input_Logic
