/*
 * Checks that a recorded input session survives a trip through a file and plays back frame for
 * frame, and that damaged files are refused. The first test drives one Input with a script and
 * direct reports while recording it, saves and loads the recording, then replays the loaded events
 * into a second Input and compares what a game would have seen. The second writes a series of
 * broken texts to one temporary file and matches the error each load throws.
 */
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ScriptedInput.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// What a game sees of the pointer, frame by frame.
struct Seen {
    bool down;
    bool held;
    bool up;
    glm::vec2 position;
    bool operator==(const Seen&) const = default;
};

// Reads the pointer before EndFrame, which closes the frame; read after it, the down and up flags
// would belong to the next one.
std::vector<Seen> PlayFrames(Input& input, int frames) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
        seen.push_back({input.PointerDownThisFrame(), input.PointerHeld(),
                        input.PointerUpThisFrame(), input.PointerPosition()});
        input.EndFrame();
    }
    return seen;
}

TEST(InputRecordingTest, Replay_ShowsTheGameTheSameFramesAsTheRecordedRun) {
    Input recorded;
    InputRecording recording;
    recorded.RecordInto(&recording);
    std::vector<Seen> original;
    {
        ScriptedInput script(recorded);
        recorded.SetScreenSize(540, 960);
        script.TapAt({10, 20});
        script.PressAt({100, 200});
        script.MoveTo({120, 210});
        script.MoveTo({140, 230});
        script.Release();
        original = PlayFrames(recorded, 4);
        // These two arrive between the batches of frames, outside the script, so the recording
        // must also keep reports that share a frame with others.
        recorded.PressAt({5, 5});  // as a window reports between frames
        recorded.Release();
        const std::vector<Seen> rest = PlayFrames(recorded, 5);
        original.insert(original.end(), rest.begin(), rest.end());
    }
    recorded.RecordInto(nullptr);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "input-recording-test.replay";
    recording.scene = "train";
    // The largest 64-bit unsigned value, which a signed or floating-point step in saving or
    // loading would change.
    recording.seed = 18446744073709551615ULL;
    recording.frameSeconds = 1.0 / 60.0;
    // The 4 and 5 frames played above.
    recording.frames = 9;
    recording.Save(file);
    const InputRecording loaded = InputRecording::Load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(loaded, recording);

    Input replayed;
    // Recording the replay itself shows that replayed events pass on to a recorder just as live
    // ones do.
    InputRecording again;
    replayed.RecordInto(&again);
    replayed.Replay(loaded.events);
    EXPECT_EQ(PlayFrames(replayed, 9), original);
    EXPECT_FALSE(replayed.Replaying());
    // The second Input is given no screen size here, so 540 can come only from the replayed
    // events.
    EXPECT_EQ(replayed.ScreenWidth(), 540);
    EXPECT_EQ(again.events, recording.events);
}

TEST(InputRecordingTest, BrokenFile_IsRefusedWithTheLineAndTheReason) {
    const std::string header =
        "arcade-input-recording 1\nscene train\nseed 7\nframe-seconds 0.0166\nframes 10\n";
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "not an input recording"},
        {"another file", "{\"levels\": []}\n", "not an input recording"},
        {"cut in the header", "arcade-input-recording 1\nscene train\n", "ends before \"seed\""},
        {"negative seed", "arcade-input-recording 1\nscene train\nseed -1\n", "line 3: no seed"},
        {"zero frame time",
         "arcade-input-recording 1\nscene train\nseed 7\nframe-seconds 0\nframes 1\n",
         "not above 0"},
        {"unknown event", header + "3 wiggle 1 2\n", "line 6: unknown event kind"},
        {"frames backwards", header + "3 press 1 2\n2 release 0 0\n", "go backwards"},
        {"no point", header + "3 press 1\n", "no y"},
        {"not a number", header + "3 move nan 2\n", "line 6: no x"},
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "broken-input-recording-test.replay";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file, std::ios::trunc) << test.text;
        try {
            InputRecording::Load(file);
            // Reached only when Load accepts the broken text.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.error));
        }
    }
    std::filesystem::remove(file);
    // With the file gone, opening it must fail with the same exception type as bad content.
    EXPECT_THROW(InputRecording::Load(file), std::runtime_error);
}

}  // namespace
}  // namespace engine::testing
