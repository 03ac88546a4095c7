#pragma once

#include <glm/glm.hpp>

#include <deque>
#include <functional>

namespace engine {

class Component;
class Input;

// Plays the pointer the way a player would, for tests and bots. Each call is one frame's
// report: the first applies at once, and while earlier ones wait their turn a call is queued and
// applied as the input's frame ends, one per frame. So `Tap` then two frames is a press seen in
// the first frame and a release in the second, and press, move, release is a three-frame drag.
// One script per input, and it must not outlive the input.
class ScriptedInput final {
public:
    explicit ScriptedInput(Input& input);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void PressAt(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void Release();
    // A press at the point and its release a frame later.
    void TapAt(glm::vec2 point);
    // A tap at the centre of the screen rect of the widget's object; throws
    // std::invalid_argument when that object has no UiRect or canvas.
    void Tap(const Component& widget);

    // True when every report has been applied.
    bool Idle() const { return _pending.empty(); }

private:
    friend class Input;
    using Report = std::function<void(Input&)>;

    void Add(Report report);
    void FrameEnded();

    Input& _input;
    std::deque<Report> _pending;
    bool _reportedThisFrame = false;
};

}  // namespace engine
