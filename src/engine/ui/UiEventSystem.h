#pragma once

namespace engine {

class Input;
class Scene;

// Sends the pointer to the widgets of one scene.
class UiEventSystem final {
public:
    explicit UiEventSystem(Scene& scene) : _scene(scene) {}

    // Called by the frame loop before any component steps.
    void HandlePointer(const Input& input);

private:
    Scene& _scene;
};

}  // namespace engine
