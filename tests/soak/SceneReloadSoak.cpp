// Loads a scene over and over, running a few frames each time, and prints how much the peak
// resident memory grew between the first reloads and the last: scripts/soak reads it.
//   scene_reload_soak SCENE RELOADS CONTENT_DIR
#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "engine/core/Application.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

constexpr int FramesPerLoad = 10;
constexpr int WarmUpLoads = 50;  // caches, pools and allocator arenas fill in these

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: scene_reload_soak SCENE RELOADS CONTENT_DIR\n", stderr);
        return 2;
    }
    try {
        const std::string scene = argv[1];
        const int reloads = std::atoi(argv[2]);
        engine::Log::SetLevel(engine::LogLevel::Error);
        auto settings = engine::SettingsStore::InMemory();
        engine::Application application(*settings);
        app::RunSummary summary;
        app::RegisterScenes(application, summary, argv[3]);
        long warm = 0;
        for (int load = 0; load < WarmUpLoads + reloads; ++load) {
            if (load == WarmUpLoads) warm = PeakResidentKilobytes();
            application.Scenes().Load(scene);
            for (int frame = 0; frame < FramesPerLoad; ++frame) application.RunFrame(1.0 / 60.0);
        }
        const long peak = PeakResidentKilobytes();
        std::printf("{\"scene\": \"%s\", \"reloads\": %d, \"peak_kb_after_warm_up\": %ld, "
                    "\"peak_kb_at_end\": %ld, \"growth_kb\": %ld}\n",
                    scene.c_str(), reloads, warm, peak, peak - warm);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene_reload_soak: %s\n", error.what());
        return 1;
    }
}
