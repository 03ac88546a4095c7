#pragma once

#include <string>

namespace support {

struct ProcessRun {
    int exitCode;  // -1 when it did not exit normally
    std::string output;
};

// Runs a shell command line, such as the arcade binary with its arguments, and collects its
// standard output; the caller adds redirections.
ProcessRun RunShell(const std::string& command);

}  // namespace support
