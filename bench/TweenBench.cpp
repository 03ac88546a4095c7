#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/tween/TweenService.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One frame of a busy scene: 10,000 float tweens running, none finishing (goal: <= 2 ms). The
// frame of an otherwise empty scene around them costs next to nothing.
void BM_TweenUpdate10000Floats(benchmark::State& state) {
    constexpr int Count = 10000;
    engine::Lifetime target;
    std::vector<float> values(Count, 0.0f);
    auto settings = engine::SettingsStore::InMemory();
    engine::Application application(*settings);
    application.Scenes().Register("tweens", [&](engine::Scene& scene) {
        for (float& value : values) {
            scene.Tweens()
                .To<float>(
                    target, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                    2.0f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    });
    application.Scenes().Load("tweens");
    for (auto _ : state) {
        application.RunFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_TweenUpdate10000Floats)->Unit(benchmark::kMicrosecond);

}  // namespace
