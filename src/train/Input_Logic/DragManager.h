#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/physics/LayerMask.h"
#include "train/Input_Logic/DragState.h"

namespace engine {
class Camera;
class ColliderRaycaster;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Slot_Logic {
class Slot;
}
namespace Scripts::Weapons {
class Weapon;
}

namespace Scripts::Input_Logic {

class InputHandler;

// Picks a turret up from its slot while the player prepares, carries it under the pointer at a
// fixed height, colours the slot under the pointer, and on release moves, merges or swaps it,
// or sends it back where it came from.
class DragManager final : public engine::Component {
public:
    struct Settings {
        engine::LayerMask layerMask = engine::LayerMask::None();  // the slots' colliders
        float yWeaponPosition = 0.0f;  // world height of a carried turret
        float zWeaponPosition = 0.0f;  // added to its local z
    };
    struct Links {
        engine::Camera* mainCamera = nullptr;
        engine::ColliderRaycaster* raycaster = nullptr;  // on the main camera
    };

    DragManager(const Settings& settings, const Links& links) : settings(settings), links(links) {}

    const Settings settings;
    const Links links;

    engine::Event<DragManager> OnMerge;

    DragState CurrentDragState() const { return _currentDragState; }
    Weapons::Weapon* SelectedWeapon() const { return _selectedWeapon.Get(); }
    Slot_Logic::Slot* SelectedSlot() const { return _selectedSlot.Get(); }

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    // Every frame: the step of the drag state. Throws std::out_of_range for a state outside
    // the enum.
    void Step() override;

private:
    void StartDragging();
    void Drag();
    void EndDragging();
    void MoveWeapon();
    void UpdateSelectedSlot();
    void SetWeapon();
    Slot_Logic::Slot* CastRay() const;

    DragState _currentDragState = DragState::Empty;
    engine::Handle<Weapons::Weapon> _selectedWeapon;
    engine::Handle<Slot_Logic::Slot> _previousSlot;
    engine::Handle<Slot_Logic::Slot> _selectedSlot;
    InputHandler* _inputHandler = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
};

}  // namespace Scripts::Input_Logic
