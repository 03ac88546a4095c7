/*
 * Runs an application's frames in a real window and reports what they cost as benchmark counters.
 * One window and renderer are made on first request and shared by later runs. A measurement hooks
 * a timing renderer into the application, draws the warm-up frames, then times each counted frame
 * in two parts, up to the swap and the swap itself. Process CPU time and memory are read from the
 * system around that loop.
 */
#include "WindowScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform/sdl/WindowEvents.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int WarmUpFrames = 30;

// Reads the file word by word until `field` with a colon added matches, so pass "VmRSS", not
// "VmRSS:". The number after it is in kilobytes: 204800 gives 200.0. An absent field or unreadable
// file gives 0.
double ResidentMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        double kilobytes = 0;
        if (name == field + ":" && status >> kilobytes) return kilobytes / 1024.0;
    }
    return 0.0;
}

// User and system time of every thread of the process: the rasteriser's threads too.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// With $WINDOW_BENCH_SHOTS naming a directory, a picture of one more frame goes there, named
// `name`.png, for comparing what is drawn before and after a change to the renderer.
void TakePicture(const std::string& name, Screen& screen, engine::Application& application) {
    const char* directory = std::getenv("WINDOW_BENCH_SHOTS");
    if (directory == nullptr) return;
    // The back buffer must be read before the swap, since its contents are undefined afterwards.
    application.RunFrame(FrameSeconds);
    engine::Screenshot::WritePng(std::filesystem::path(directory) / (name + ".png"),
                                 engine::Screenshot::ReadBackBuffer(screen.window.DrawableSize()));
    screen.window.Swap();
}

// Takes a total, which the library divides by the iterations: 600 ms over 300 frames shows as 2.
benchmark::Counter PerFrame(double milliseconds) {
    return benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
}

}  // namespace

Screen* SharedScreen(std::string& error) {
    // The initialiser runs once, so a failure is kept too: later calls return null again and leave
    // their `error` untouched.
    static std::unique_ptr<Screen> screen = [&error]() -> std::unique_ptr<Screen> {
        try {
            return std::make_unique<Screen>();
        } catch (const std::exception& failure) {
            error = failure.what();
            return nullptr;
        }
    }();
    return screen.get();
}

void MeasureWindowFrames(benchmark::State& state, Screen& screen, engine::Application& application,
                         const std::string& picture) {
    engine::WindowEvents events(screen.window, application.GetInput());
    Clock::duration rendering{};
    // Called from inside RunFrame, so the time added here is also part of `framing`.
    application.SetRenderer([&](const engine::Scene& scene) {
        const Clock::time_point start = Clock::now();
        screen.renderer.Render(scene, screen.window.DrawableSize());
        rendering += Clock::now() - start;
    });
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        application.RunFrame(FrameSeconds);
        screen.window.Swap();
    }
    // Drops the render time gathered during warm-up.
    rendering = {};
    Clock::duration framing{};
    Clock::duration swapping{};
    std::vector<double> frameTimes;
    // Reserved up front so that growing the vector does not disturb the timed loop.
    frameTimes.reserve(static_cast<size_t>(state.max_iterations));
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        events.Poll();
        application.RunFrame(FrameSeconds);
        const Clock::time_point drawn = Clock::now();
        screen.window.Swap();
        const Clock::time_point shown = Clock::now();
        framing += drawn - start;
        swapping += shown - drawn;
        frameTimes.push_back(Milliseconds(shown - start));
    }
    const double cpu = ProcessCpuMilliseconds() - cpuBefore;
    TakePicture(picture, screen, application);
    state.counters["update_ms"] = PerFrame(Milliseconds(framing - rendering));
    state.counters["render_ms"] = PerFrame(Milliseconds(rendering));
    state.counters["swap_ms"] = PerFrame(Milliseconds(swapping));
    if (!frameTimes.empty()) {
        std::sort(frameTimes.begin(), frameTimes.end());
        // With an even count this is the upper of the two middle values: index 2 of 4.
        state.counters["median_frame_ms"] = frameTimes[frameTimes.size() / 2];
    }
    state.counters["all_threads_cpu_ms"] = PerFrame(cpu);
    state.counters["rss_MB"] = ResidentMegabytes("VmRSS");
    state.counters["peak_rss_MB"] = ResidentMegabytes("VmHWM");
    // The renderer refers to this function's locals, so it must not outlive the call.
    application.SetRenderer({});
}

}  // namespace bench
