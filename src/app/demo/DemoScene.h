#pragma once

namespace engine {
class Scene;
}

namespace app {
struct RunSummary;
}

namespace app::demo {

// Builds the demo: a bank, a spawner and a pool of coins.
void BuildDemoScene(engine::Scene& scene, RunSummary& summary);

}  // namespace app::demo
