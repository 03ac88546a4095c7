/*
 * Feeds pointer reports to an Input, at most one per frame. The pointer calls wrap their work in a
 * Report and hand it to Add, which applies it at once or queues it; FrameEnded then applies the
 * oldest one waiting. Both share the mark that tells whether the coming frame has its report.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

#include <stdexcept>
#include <string>

namespace engine {

ScriptedInput::ScriptedInput(Input& input) : _input(input) {
    // Thrown before the pointer is set: the destructor does not run for a failed constructor, so
    // the first script stays attached.
    if (_input._script != nullptr) throw std::logic_error("the input already has a script");
    _input._script = this;
}

ScriptedInput::~ScriptedInput() {
    _input._script = nullptr;
}

void ScriptedInput::PressAt(glm::vec2 point) {
    Add([point](Input& input) { input.PressAt(point); });
}

void ScriptedInput::MoveTo(glm::vec2 point) {
    Add([point](Input& input) { input.MoveTo(point); });
}

void ScriptedInput::Release() {
    Add([](Input& input) { input.Release(); });
}

void ScriptedInput::TapAt(glm::vec2 point) {
    PressAt(point);
    Release();
}

void ScriptedInput::Tap(const Component& widget) {
    const std::optional<Rect> rect = UiRect::ScreenRectOf(widget.GetObject());
    if (!rect) {
        throw std::invalid_argument("cannot tap '" + widget.GetObject().Name() +
                                    "': it is not laid out under a canvas");
    }
    TapAt(rect->Center());
}

void ScriptedInput::Add(Report report) {
    // Once the frame has read the pointer, a report now would be cleared with the frame's flags
    // before anyone saw it.
    if (_reportedThisFrame || _input._frameTaken || !_pending.empty()) {
        _pending.push_back(std::move(report));
        return;
    }
    _reportedThisFrame = true;
    report(_input);
}

void ScriptedInput::FrameEnded() {
    _reportedThisFrame = false;
    if (_pending.empty()) return;
    const Report next = std::move(_pending.front());
    _pending.pop_front();
    // The report is off the queue and the mark is set before it runs, so a report added from
    // within it waits its turn.
    _reportedThisFrame = true;
    next(_input);
}

}  // namespace engine
