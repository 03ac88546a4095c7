#pragma once

#include <glm/glm.hpp>

#include <deque>
#include <functional>

namespace engine {

class Component;
class Input;

// Plays the pointer the way a player would, for tests and bots. Each call is one frame's
// report, applied as the input's frame ends, one per frame, so that the next frame sees it whole;
// only a call made between frames with nothing waiting applies at once. So `Tap` then two frames
// is a press seen in the first frame and a release in the second, press, move, release is a
// three-frame drag, and a bot's tap made in a component's step is a press seen by the next frame
// and a release by the one after. One script per input, and it must not outlive the input.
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
