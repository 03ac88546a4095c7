// Cost of one frame of the core loop under the loads the games put on it.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// RunFramesWith fills a scene with objects that carry one component of a given type and times
// whole application frames. Spinner gives each object a transform write per frame, while Waiter
// leaves each with a suspended coroutine, so the two benchmarks compare active components with
// idle routines.
class Spinner final : public Component {
protected:
    void Step() override {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() +
                                   glm::vec3(0.0f, 0.0f, GetTime().DeltaTime()));
    }
};

class Waiter final : public Component {
protected:
    void Started() override { StartRoutine(WaitForever()); }

private:
    Routine WaitForever() {
        // At 60 frames a second a wait lasts about 60,000 frames, so nearly every frame measures
        // routines that stay asleep.
        for (;;) co_await WaitSeconds{1000.0f};
    }
};

template <typename T>
void RunFramesWith(benchmark::State& state) {
    auto settings = SettingsStore::InMemory();
    Application application(*settings);
    const auto count = static_cast<int>(state.range(0));
    application.Scenes().Register("bench", [count](Scene& scene) {
        for (int i = 0; i < count; ++i) scene.CreateObject("Object").AddComponent<T>();
    });
    application.Scenes().Load("bench");
    for (auto _ : state) application.RunFrame(1.0 / 60.0);
    // Counts one item per component per frame: 100 iterations with 10,000 objects make 1,000,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameOfUpdatingComponents(benchmark::State& state) {
    RunFramesWith<Spinner>(state);
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfWaitingRoutines(benchmark::State& state) {
    RunFramesWith<Waiter>(state);
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
