// The train game played by the autoplay bot, headless: how many simulated seconds a wall second
// gets through (run it on one core: taskset -c 2 build/default/bench/app_bench), and how long
// `arcade train --headless` takes from its start to the end of its first frame. The first data
// directory of a run is new, as a first start's is; the others start from its store.
#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/bots/TrainAutoplay.h"
#include "engine/core/Application.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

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
        app::RegisterScenes(application, summary, ARCADE_CONTENT_DIR,
                            {&autoplay, nullptr, false, std::nullopt});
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

// What a person waits for: from starting the process (loading its libraries included) until
// its summary line arrives, which it prints once the first frame has ended. The counter
// main_to_first_frame is the process's own measure of the part from main's start.
double SecondsToSummary(const std::vector<std::string>& arguments, double& mainToFirstFrame) {
    int output[2];
    if (pipe(output) != 0) return -1.0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, output[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(output[1]);
    std::string line;
    char c = 0;
    while (spawned == 0 && line.find('\n') == std::string::npos && read(output[0], &c, 1) == 1)
        line += c;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(output[0]);
    if (spawned == 0) waitpid(child, nullptr, 0);
    const auto summary = nlohmann::json::parse(line, nullptr, false);
    if (summary.is_discarded() || !summary.contains("first_frame_seconds")) return -1.0;
    mainToFirstFrame = summary["first_frame_seconds"].get<double>();
    return seconds;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "arcade-bench-cold-start";
    std::filesystem::create_directories(data);
    const std::vector<std::string> arguments = {ARCADE_BINARY, "train",      "--headless",
                                                "--frames",    "1",          "--log-level",
                                                "off",         "--data-dir", data.string()};
    double mainToFirstFrame = 0.0;
    for (auto _ : state) {
        double fromMain = 0.0;
        const double seconds = SecondsToSummary(arguments, fromMain);
        if (seconds < 0.0) {
            state.SkipWithError("no summary line");
            return;
        }
        state.SetIterationTime(seconds);
        mainToFirstFrame += fromMain;
    }
    state.counters["main_to_first_frame_ms"] =
        benchmark::Counter(mainToFirstFrame * 1000.0, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
