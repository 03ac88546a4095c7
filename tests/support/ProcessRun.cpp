/*
 * Runs a command through a pipe and gathers its output and exit code.
 */
#include "support/ProcessRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace support {

ProcessRun RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    // pclose waits for the shell and gives a wait status, which still has to be unpacked.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace support
