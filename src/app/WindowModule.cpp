/*
 * Loads the window front end from a shared library at run time and hands the run over to it.
 * Places are tried in order and the first with a usable entry point takes the run; its exit code
 * is final, even if it reports a failure. Each rejected place adds a line to the reasons, which
 * are logged only when none is left.
 */
#include "app/WindowModule.h"

#include "app/WindowRun.h"
#include "engine/util/Log.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* ModuleFile = "arcade-window.so";

// Beside the program in its build tree, else where an install puts it.
std::vector<fs::path> ModulePlaces() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Without the program's path there is nowhere to look, so the empty list leads straight to the
    // logged error and exit code 1.
    if (error) return {};
    const fs::path directory = program.parent_path();
    return {directory / ModuleFile, directory / ARCADE_INSTALLED_WINDOW_MODULE / ModuleFile};
}

}  // namespace

int RunInWindowModule(const RunOptions& options,
                      const std::optional<engine::InputRecording>& replay,
                      engine::SettingsStore& settings) {
    std::string reasons;
    for (const fs::path& place : ModulePlaces()) {
        std::error_code error;
        if (!fs::is_regular_file(place, error)) {
            reasons += "\n  " + place.string() + ": no such file";
            continue;
        }
        // Kept to the end of the run: the window's code is in it.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // Read at once, since a later dl call can replace the message. It stays null when the
        // module loaded but lacks the entry, which selects the "no ..." text below.
        const char* failure = module == nullptr ? dlerror() : nullptr;
        void* entry = module != nullptr ? dlsym(module, WindowRunEntry) : nullptr;
        if (entry == nullptr) {
            reasons += "\n  " + place.string() + ": " +
                       (failure != nullptr ? failure : std::string("no ") + WindowRunEntry);
            continue;
        }
        return reinterpret_cast<WindowRunFunction*>(entry)(options, replay, settings);
    }
    engine::Log::Error("arcade: the window front end cannot be loaded; looked at:{}", reasons);
    return 1;
}

}  // namespace app
