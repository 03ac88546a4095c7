#include "engine/core/Lifetime.h"
#include "engine/tween/TweenService.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One frame of a busy scene: 10,000 float tweens running, none finishing (goal: <= 2 ms).
void BM_TweenUpdate10000Floats(benchmark::State& state) {
    constexpr int Count = 10000;
    engine::Lifetime target;
    engine::TweenService tweens;
    std::vector<float> values(Count, 0.0f);
    for (float& value : values) {
        tweens
            .To<float>(
                target, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_TweenUpdate10000Floats)->Unit(benchmark::kMicrosecond);

}  // namespace
