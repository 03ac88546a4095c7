#pragma once

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;
class Input;
class PointerHandler;
class Scene;

// Sends the pointer to the widgets, 3D colliders and input actions of one scene, at the start of
// every frame. A press goes to the topmost raycast target under it whose groups are interactable
// and block the pointer (others let it through to what lies below), and from there to the nearest
// pointer handler at or above that target; where no widget is, to the collider that the scene's
// ColliderRaycaster sees there; a button is clicked when the release lands on it too. Then the
// scene's input actions hear the press or release. Works headless, so tests and bots press real
// buttons through the input.
class UiEventSystem final {
public:
    explicit UiEventSystem(Scene& scene) : _scene(scene) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Called by the frame loop before any component steps.
    void HandlePointer(const Input& input);

    // Whether the current press landed on a widget, from the frame of the press through the
    // frame of its release; game input ignores such presses.
    bool IsPointerOverUi() const { return _pointerOverUi; }

    // The topmost raycast target at a screen point that would take a press there, or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;

private:
    PointerHandler* HandlerUnder(glm::vec2 position, bool& overUi) const;
    void Press(glm::vec2 position);
    void Drag(glm::vec2 position);
    void Release(glm::vec2 position);

    Scene& _scene;
    Handle<PointerHandler> _pressed;
    glm::vec2 _lastPosition{0.0f};
    bool _pointerOverUi = false;
};

}  // namespace engine
