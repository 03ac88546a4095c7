#pragma once

namespace engine {
class Scene;
class ScriptedInput;
}  // namespace engine

namespace app {

// The castle bot's visit to the prize wheel before a run, on every other level: it opens the
// spin panel, spins when the spin is free, waits for the prize and closes the panel again.
class CastleWheelVisit final {
public:
    // True while the visit goes on; each call makes at most one tap.
    bool Busy(engine::Scene& scene, engine::ScriptedInput& script);

private:
    enum class Step { Open, Spin, Wait, Close, Done };
    Step _step = Step::Open;
};

}  // namespace app
