#pragma once

namespace engine {
class SceneObject;
class ScriptedInput;
}  // namespace engine

namespace app {

// Taps the button on the object if it is shown; false when there is nothing to tap.
bool TapIfShown(engine::ScriptedInput& script, const engine::SceneObject* object);

}  // namespace app
