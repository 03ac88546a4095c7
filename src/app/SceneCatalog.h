#pragma once

namespace engine {
class Application;
}

namespace app {

struct RunSummary;

// Registers every scene the arcade can open: the demo, the launcher and each game.
void RegisterScenes(engine::Application& application, RunSummary& summary);

}  // namespace app
