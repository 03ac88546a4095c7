// The train game played by the autoplay bot, headless: how many simulated seconds a wall second
// gets through (run it on one core: taskset -c 2 build/default/bench/app_bench), and how long
// `arcade train --headless` takes from its start to the end of its first frame.
#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/bots/TrainAutoplay.h"
#include "engine/core/Application.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// Three levels from a new player's start, with the buyer's taps and merges.
void BM_AutoplaySimulatedSecondsPerWallSecond(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    double simulated = 0.0;
    for (auto _ : state) {
        engine::Random::Seed(1);
        app::TrainAutoplay::Settings settings;
        settings.levels = 3;
        app::TrainAutoplay autoplay(settings);
        auto store = engine::SettingsStore::InMemory();
        engine::Application application(*store);
        app::RunSummary summary;
        app::RegisterScenes(application, summary, ARCADE_CONTENT_DIR, {&autoplay});
        application.Scenes().Load("train");
        while (!application.QuitRequested()) {
            application.RunFrame(FrameSeconds);
            simulated += FrameSeconds;
        }
    }
    state.counters["simulated_per_wall"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplaySimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// The process's own measure, from main's start to the end of the first frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "arcade-bench-cold-start";
    std::filesystem::create_directories(data);
    const std::string command = std::string(ARCADE_BINARY) +
                                " train --headless --frames 1 --log-level off --data-dir '" +
                                data.string() + "'";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
        pclose(pipe);
        const auto summary = nlohmann::json::parse(output, nullptr, false);
        if (summary.is_discarded()) {
            state.SkipWithError("no summary line");
            return;
        }
        state.SetIterationTime(summary["first_frame_seconds"].get<double>());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
