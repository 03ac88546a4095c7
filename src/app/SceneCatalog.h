#pragma once

#include <filesystem>

namespace engine {
class Application;
}

namespace app {

struct RunSummary;

// Registers every scene the arcade can open: the demo, the engine's showcase, the launcher and each
// game, whose content is read from its folder under `contentDirectory`.
void RegisterScenes(engine::Application& application, RunSummary& summary,
                    const std::filesystem::path& contentDirectory);

}  // namespace app
