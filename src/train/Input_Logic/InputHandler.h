#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"

#include <glm/glm.hpp>

namespace engine {
class Input;
}

namespace Scripts::Input_Logic {

// Turns the phases of the pointer press action on its object into two flags and a position.
class InputHandler final : public engine::Component {
public:
    bool IsTouchStarted() const { return _isTouchStarted; }
    bool IsTouchReleased() const { return _isTouchReleased; }
    // Screen pixels, z = 0; after a release, the last pressed position.
    glm::vec3 TouchPosition() const;

    void StartDragging(const engine::InputAction::Context& context);
    void Dragging(const engine::InputAction::Context& context);
    void EndDragging(const engine::InputAction::Context& context);

protected:
    void Inject(engine::Container& container) override;
    // Binds the three phases of the action on this object.
    void Created() override;
    // Every frame: remembers the pointer while it is pressed.
    void Step() override;

private:
    glm::vec3 PointerPosition() const;

    const engine::Input* _input = nullptr;
    bool _isTouchStarted = false;
    bool _isTouchReleased = false;
    glm::vec3 _lastFrameTouchPosition{0.0f};
};

}  // namespace Scripts::Input_Logic
