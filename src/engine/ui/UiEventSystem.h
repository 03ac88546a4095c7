#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/UiDrawOrder.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class ColliderRaycaster;
class Graphic;
class Input;
class InputAction;
class PointerHandler;
class Scene;

// Sends the pointer to the widgets, 3D colliders and input actions of one scene, at the start
// of every frame. A press stops at the topmost raycast target under it whose groups block the
// pointer (others let it through to what lies below); if those groups are interactable too, it
// goes on to the nearest pointer handler at or above that target, else it ends there. Where no
// widget stops it, it goes to the collider that the scene's ColliderRaycaster sees there. A
// button is clicked when the release lands on it too. Then the scene's input actions hear the
// press or release. Works headless, so tests and bots press real buttons through the input.
class UiEventSystem final {
public:
    explicit UiEventSystem(Scene& scene) : _scene(scene) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Called by the frame loop before any component steps: takes the frame's pointer from the
    // input.
    void HandlePointer(Input& input);

    // Whether the current press landed on a widget, from the frame of the press through the
    // frame of its release; game input ignores such presses.
    bool IsPointerOverUi() const { return _pointerOverUi; }

    // The topmost raycast target at a screen point that would stop a press there, or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;

private:
    friend class Canvas;
    friend class ColliderRaycaster;
    friend class InputAction;

    // The canvases, raycasters and input actions of the scene, each as it is set up.
    void Listen(Canvas& canvas);
    void Listen(ColliderRaycaster& raycaster);
    void Listen(InputAction& action);
    std::vector<Handle<InputAction>> ListeningActions();
    std::optional<UiDrawOrder::Item> TopAt(glm::vec2 screenPoint) const;
    // The handler that a press at the point would reach, or null; `overUi` tells whether a
    // widget stopped it.
    PointerHandler* HandlerUnder(glm::vec2 position, bool& overUi) const;
    void Press(glm::vec2 position);
    void Drag(glm::vec2 position);
    void Release(glm::vec2 position);

    Scene& _scene;
    Handle<PointerHandler> _pressed;
    glm::vec2 _lastPosition{0.0f};
    bool _pointerOverUi = false;
    ComponentList<Canvas> _canvases;
    ComponentList<ColliderRaycaster> _raycasters;
    ComponentList<InputAction> _actions;
};

}  // namespace engine
