/*
 * Gives the game bots one guarded tap: a missing or inactive object, or one without a button,
 * yields false and queues no input.
 */
#include "app/games/BotTaps.h"

#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"

namespace app {

bool TapIfShown(engine::ScriptedInput& script, const engine::SceneObject* object) {
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<engine::Button>();
    if (button == nullptr) return false;
    script.Tap(*button);
    return true;
}

}  // namespace app
