#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <glm/glm.hpp>

namespace engine {

// The primary pointer's press as an action with phases, for game code that reacts to presses
// and releases as events instead of polling the pointer. A press starts the action and performs
// it at once (Started, then Performed, in the same frame); the release cancels it (Canceled).
// The scene's UiEventSystem raises the phases at the start of a frame, after the widgets have
// taken the press, so handlers may ask it whether the press landed on the UI. Presses on widgets
// count too. While the action is disabled it sees nothing; disabling it during a press drops
// the press without a canceled phase.
class InputAction final : public Component {
public:
    enum class Phase { Waiting, Started, Performed, Canceled };

    struct Context {
        Phase phase;
        // Where the pointer was pressed (Started, Performed) or released (Canceled).
        glm::vec2 position;
    };

    Event<InputAction, const Context&> Started;
    Event<InputAction, const Context&> Performed;
    Event<InputAction, const Context&> Canceled;

    // From the press until the release.
    bool IsPressed() const { return _pressed; }
    // The phase raised last; Waiting before the first press.
    Phase CurrentPhase() const { return _phase; }

protected:
    // Once, as the action is added to its scene: the scene's UiEventSystem starts telling it.
    void Created() override;
    // When disabled or its object leaves the active hierarchy: a press in progress is dropped.
    void Deactivated() override;

private:
    friend class UiEventSystem;

    void Press(glm::vec2 position);
    void Release(glm::vec2 position);

    bool _pressed = false;
    Phase _phase = Phase::Waiting;
};

}  // namespace engine
