#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One pointer or screen report, with the frame it was reported before: the number of frames
// that had ended when it came.
struct InputEvent {
    enum class Kind { Press, Move, Release, ScreenSize };
    int frame = 0;
    Kind kind = Kind::Move;
    glm::vec2 value{0.0f};  // the point, or the screen's width and height

    bool operator==(const InputEvent&) const = default;
};

// A run as its input saw it: what it started from (scene, seed, frame time), how long it ran and
// every input
// event, so that playing the events into a run started the same way plays it again exactly.
// Saved as a small text file, one line per event.
struct InputRecording {
    std::string scene;
    std::uint64_t seed = 0;
    double frameSeconds = 0.0;
    int frames = 0;
    std::vector<InputEvent> events;

    // Both throw std::runtime_error with the file and the reason: a file that cannot be
    // written, or one that cannot be read or is not a recording (never a partial one).
    void Save(const std::filesystem::path& file) const;
    static InputRecording Load(const std::filesystem::path& file);

    bool operator==(const InputRecording&) const = default;
};

}  // namespace engine
