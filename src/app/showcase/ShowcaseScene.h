#pragma once

namespace engine {
class Scene;
}

namespace app::showcase {

// A small stage of what the engine draws: a figure walking on its clip (legs and arms swing,
// body and head in two materials of one mesh), a damage number above it in the world, a ragdoll
// that falls and comes to rest behind it, and a turned arrow on the UI.
void BuildShowcaseScene(engine::Scene& scene);

}  // namespace app::showcase
