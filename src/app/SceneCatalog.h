#pragma once

#include <filesystem>
#include <optional>

namespace engine {
class Application;
class ScriptedInput;
}  // namespace engine

namespace app {

struct RunSummary;

// How the games are played: by the bots through this script, or by a person (none); whether
// each finished run prints its own line; and after how many levels the application quits.
struct PlayMode {
    engine::ScriptedInput* autoplay = nullptr;
    bool printRuns = false;
    std::optional<int> levels;
};

// Registers every scene the arcade can open: the demo, the engine's showcase, the launcher and
// each game, whose content is read from its folder under `contentDirectory`.
void RegisterScenes(engine::Application& application, RunSummary& summary,
                    const std::filesystem::path& contentDirectory, PlayMode mode = {});

}  // namespace app
