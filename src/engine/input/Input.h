#pragma once

#include "engine/input/InputRecording.h"

#include <glm/glm.hpp>

#include <deque>
#include <vector>

namespace engine {

class ScriptedInput;

// The primary pointer (mouse or touch alike) as the front end or a script reports it between
// frames. Positions are screen pixels with the origin at the bottom-left corner, x to the right
// and y up; the front end flips window coordinates, and the camera's screen points and the UI's
// screen rects use the same space. The "this frame" flags hold for the whole frame after the
// report, so a press and a release reported before one frame are both seen in it.
class Input final {
public:
    static constexpr int DefaultScreenWidth = 1080;
    static constexpr int DefaultScreenHeight = 1920;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    bool PointerDownThisFrame() const { return _downThisFrame; }
    bool PointerHeld() const { return _held; }
    bool PointerUpThisFrame() const { return _upThisFrame; }
    glm::vec2 PointerPosition() const { return _position; }
    // Where the last press began and the last release happened; with both in one frame the
    // pointer position alone would lose the press point.
    glm::vec2 PressPosition() const { return _pressPosition; }
    glm::vec2 ReleasePosition() const { return _releasePosition; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    // A press while the pointer is already down only moves it; a release while it is up is
    // ignored.
    void PressAt(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void Release();
    // Sizes below one pixel are refused with an error in the log.
    void SetScreenSize(int width, int height);

    // Called as the frame's input phase reads the pointer (the scene's UiEventSystem, before
    // any component steps): a script's reports made from now until the frame ends are too late
    // for this frame and wait for the next.
    void TakeFrame() { _frameTaken = true; }
    // Called by the frame loop as a frame ends: "this frame" flags fall back, then an attached
    // script reports its next step for the coming frame.
    void EndFrame();

    // Adds every report from now on to `recording`, frames counted from now; null stops. The
    // recording must outlive the input or be detached first.
    void RecordInto(InputRecording* recording);
    // Reports `events` again, each after as many frames from now as when it was recorded: at
    // once for frame 0, else as that frame's predecessor ends.
    void Replay(std::vector<InputEvent> events);
    // True while replayed events wait their frame.
    bool Replaying() const { return !_replay.empty(); }

private:
    friend class ScriptedInput;

    bool _downThisFrame = false;
    bool _upThisFrame = false;
    bool _held = false;
    glm::vec2 _position{0.0f};
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _releasePosition{0.0f};
    int _screenWidth = DefaultScreenWidth;
    int _screenHeight = DefaultScreenHeight;
    ScriptedInput* _script = nullptr;
    bool _frameTaken = false;

    void Note(InputEvent::Kind kind, glm::vec2 value);
    void ReplayDue();

    int _frame = 0;  // frames ended so far
    InputRecording* _recording = nullptr;
    int _recordingStart = 0;
    std::deque<InputEvent> _replay;
    int _replayStart = 0;
};

}  // namespace engine
