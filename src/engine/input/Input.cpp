/*
 * Holds the pointer and screen state that a frame reads, and can record reports and play them
 * back. Replayed events go through the same public methods as live ones, so they meet the same
 * checks and are recorded too if a recording is attached.
 */
#include "engine/input/Input.h"

#include "engine/input/ScriptedInput.h"
#include "engine/util/Log.h"

namespace engine {

void Input::PressAt(glm::vec2 point) {
    // Noted before the checks, so ignored reports are recorded as well and a replay decides on
    // them again.
    Note(InputEvent::Kind::Press, point);
    _position = point;
    if (_held) return;
    _held = true;
    _downThisFrame = true;
    _pressPosition = point;
}

void Input::MoveTo(glm::vec2 point) {
    Note(InputEvent::Kind::Move, point);
    _position = point;
}

void Input::Release() {
    Note(InputEvent::Kind::Release, glm::vec2(0.0f));
    if (!_held) return;
    _held = false;
    _upThisFrame = true;
    _releasePosition = _position;
}

void Input::SetScreenSize(int width, int height) {
    Note(InputEvent::Kind::ScreenSize, glm::vec2(width, height));
    if (width < 1 || height < 1) {
        Log::Error("screen size {} x {} refused: both sides must be at least one pixel", width,
                   height);
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

void Input::EndFrame() {
    // The flags must fall before ReplayDue, or a press replayed for the coming frame would be
    // wiped at once.
    _downThisFrame = false;
    _upThisFrame = false;
    _frameTaken = false;
    ++_frame;
    ReplayDue();
    if (_script != nullptr) _script->FrameEnded();
}

void Input::RecordInto(InputRecording* recording) {
    _recording = recording;
    _recordingStart = _frame;
}

void Input::Replay(std::vector<InputEvent> events) {
    _replay.assign(events.begin(), events.end());
    _replayStart = _frame;
    ReplayDue();
}

void Input::Note(InputEvent::Kind kind, glm::vec2 value) {
    if (_recording != nullptr) _recording->events.push_back({_frame - _recordingStart, kind, value});
}

void Input::ReplayDue() {
    // Only the front is examined, so events must be in frame order. With a replay started at frame
    // 10, an event recorded at frame 2 is due once _frame reaches 12.
    while (!_replay.empty() && _replay.front().frame <= _frame - _replayStart) {
        const InputEvent event = _replay.front();
        _replay.pop_front();
        switch (event.kind) {
            case InputEvent::Kind::Press:
                PressAt(event.value);
                break;
            case InputEvent::Kind::Move:
                MoveTo(event.value);
                break;
            case InputEvent::Kind::Release:
                Release();
                break;
            case InputEvent::Kind::ScreenSize:
                SetScreenSize(static_cast<int>(event.value.x), static_cast<int>(event.value.y));
                break;
        }
    }
}

}  // namespace engine
