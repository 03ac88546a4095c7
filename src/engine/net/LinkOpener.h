#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses with the system's handler: http and https only, the address handed over
// as a single argument of the handler, never through a shell. Main thread only.
class LinkOpener final {
public:
    // Starts arguments[0], found on the PATH, with the rest as its arguments; false if it could
    // not be started. Tests and other platforms put their own in place of Spawn.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
    static constexpr const char* SystemHandler = "xdg-open";

    LinkOpener() : LinkOpener(&LinkOpener::Spawn) {}
    explicit LinkOpener(Launcher launcher) : _launcher(std::move(launcher)) {}

    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

    // True once the handler has started. Any other address is refused with an error in the log.
    bool Open(std::string_view address);

    // The system launcher: posix_spawnp, no shell; the child is reaped in the background.
    static bool Spawn(const std::vector<std::string>& arguments);

private:
    Launcher _launcher;
};

}  // namespace engine
