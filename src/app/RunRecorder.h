#pragma once

#include "app/RunOptions.h"
#include "engine/input/InputRecording.h"

#include <filesystem>
#include <optional>

namespace engine {
class Input;
}

namespace app {

struct RunSummary;

// --replay: the recorded run's scene, seed, frame time and length replace the command line's
// (a bot does not play: its input is in the recording). Returns the recording, or none without
// --replay; throws std::runtime_error for a file that is not a recording.
std::optional<engine::InputRecording> ApplyReplay(RunOptions& options);

// Records the run's input from its first frame. At the end the recording goes to --record, and
// a run whose bot lost a level keeps it under the data directory's "replays" so that it can be
// played again in a window; either is logged with the command that replays it.
class RunRecorder final {
public:
    RunRecorder(const RunOptions& options, engine::Input& input);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void Finish(const RunSummary& summary, int frames);

private:
    void Keep(const std::filesystem::path& file, const char* why) const;

    const RunOptions& _options;
    engine::Input& _input;
    engine::InputRecording _recording;
};

}  // namespace app
