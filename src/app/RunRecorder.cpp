/*
 * Captures a run's input together with what is needed to repeat it: scene, seed, frame time and
 * length. ApplyReplay works the other way, writing a loaded recording's values over the options.
 * It has to come before a RunRecorder is built from the same options, because the constructor
 * copies game, seed and frame time.
 */
#include "app/RunRecorder.h"

#include "app/RunSummary.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/util/Log.h"

#include <chrono>
#include <exception>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace app {
namespace {

double FrameSeconds(const RunOptions& options) {
    return options.fixedDelta.value_or(engine::HeadlessFrontEnd::DefaultFrameSeconds);
}

std::filesystem::path LostLevelFile(const RunOptions& options) {
    // Cutting the time to milliseconds gives the seconds in the name a three-digit fraction, which
    // keeps runs lost within the same second apart.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return options.dataDirectory / "replays" /
           fmt::format("{}-lost-{:%Y%m%dT%H%M%S}Z.replay", options.game, now);
}

}  // namespace

std::optional<engine::InputRecording> ApplyReplay(RunOptions& options) {
    if (options.replay.empty()) return std::nullopt;
    engine::InputRecording recording = engine::InputRecording::Load(options.replay);
    options.game = recording.scene;
    options.seed = recording.seed;
    options.fixedDelta = recording.frameSeconds;
    // A length given on the command line wins; the recorded one applies only when neither seconds
    // nor frames is set.
    if (!options.seconds && !options.frames) options.frames = recording.frames;
    options.autoplay = false;
    return recording;
}

RunRecorder::RunRecorder(const RunOptions& options, engine::Input& input)
    : _options(options), _input(input) {
    _recording.scene = options.game;
    _recording.seed = options.seed;
    _recording.frameSeconds = FrameSeconds(options);
    _input.RecordInto(&_recording);
}

// Input holds a pointer to a member of this object, so it is cleared here too, for a run that ends
// without Finish.
RunRecorder::~RunRecorder() {
    _input.RecordInto(nullptr);
}

void RunRecorder::Finish(const RunSummary& summary, int frames) {
    _input.RecordInto(nullptr);
    _recording.frames = frames;
    if (!_options.record.empty()) Keep(_options.record, "recorded");
    if (_options.autoplay && summary.lost > 0) Keep(LostLevelFile(_options), "a lost level");
}

void RunRecorder::Keep(const std::filesystem::path& file, const char* why) const {
    try {
        // A bare name such as run.replay has an empty parent path, so "." stands in for it.
        std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
        _recording.Save(file);
        engine::Log::Info("{}: the run's input is in {}; play it again with arcade --replay {}", why,
                          file.string(), file.string());
    } catch (const std::exception& error) {
        engine::Log::Error("the run's input cannot be kept: {}", error.what());
    }
}

}  // namespace app
