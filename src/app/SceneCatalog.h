#pragma once

#include <filesystem>

namespace engine {
class Application;
}

namespace app {

struct RunSummary;
class TrainAutoplay;

// Registers every scene the arcade can open: the demo, the engine's showcase, the launcher and each
// game, whose content is read from its folder under `contentDirectory`. With `autoplay`, a bot
// plays every train scene.
void RegisterScenes(engine::Application& application, RunSummary& summary,
                    const std::filesystem::path& contentDirectory,
                    TrainAutoplay* autoplay = nullptr);

}  // namespace app
