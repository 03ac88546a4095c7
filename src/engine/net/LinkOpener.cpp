/*
 * Passes an address through WebAddress and gives it, with the handler's name, to the launcher.
 * Spawn, the default launcher, reports only that the child process started, not whether the
 * handler then opened the page.
 */
#include "engine/net/LinkOpener.h"

#include "engine/net/WebAddress.h"
#include "engine/util/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

bool LinkOpener::Open(std::string_view address) {
    if (auto problem = WebAddress::Problem(address)) {
        Log::Error("not opening a link: {}", *problem);
        return false;
    }
    return _launcher({SystemHandler, std::string(address)});
}

bool LinkOpener::Spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        Log::Error("nothing to start");
        return false;
    }
    std::vector<std::string> copies = arguments;  // posix_spawnp takes non-const strings
    std::vector<char*> argv;
    // These pointers lead into `copies`, which must stay unchanged until the spawn has returned.
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        // posix_spawnp returns its error number, so errno is not consulted.
        Log::Error("could not start {}: {}", arguments[0], std::strerror(error));
        return false;
    }
    // Waiting in a detached thread keeps the ended child from staying a zombie without blocking
    // the caller. A wait interrupted by a signal is repeated.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) continue;
    }).detach();
    return true;
}

}  // namespace engine
