#include "ArcadeRunFixture.h"
#include "support/ProcessRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace {

// What a person at a terminal sees of a run: its standard error goes to a pseudo-terminal,
// its standard output (the JSON lines) elsewhere.
std::string TerminalSees(const std::vector<std::string>& arguments) {
    int terminal = -1;
    int device = -1;
    if (openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) return "no terminal";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, device, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, terminal);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(device);
    std::string seen;
    if (spawned == 0) {
        char buffer[4096];
        // The terminal reports an error (EIO) once the last writer has closed it.
        for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            seen.append(buffer, static_cast<size_t>(got));
        }
        waitpid(child, nullptr, 0);
    }
    close(terminal);
    return seen;
}

class ProgressLineTest : public app::testing::ArcadeRunFixture {};

// Each level rewrites the one line in place, and the line is cleared at the end so that what
// follows starts clean; nothing of it reaches a standard error that is not a terminal.
TEST_F(ProgressLineTest, Autoplay_RewritesOneLineOnATerminalAndClearsItAtTheEnd) {
    const std::string seen =
        TerminalSees({ARCADE_BINARY, "train", "--headless", "--autoplay", "--levels", "2",
                      "--seed", "1", "--log-level", "off", "--data-dir", dataDirectory.string()});
    EXPECT_THAT(seen, ::testing::MatchesRegex("\r\033\\[Kplayed 1/2 levels, 1 won; at level 1, "
                                              "money [0-9]+"
                                              "\r\033\\[Kplayed 2/2 levels, 2 won; at level 2, "
                                              "money [0-9]+"
                                              "\r\033\\[K"));

    const support::ProcessRun piped = support::RunShell(
        std::string(ARCADE_BINARY) + " train --headless --autoplay --levels 1 --log-level off" +
        DataArgument() + "2>&1 >/dev/null");
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.output, "");
}

}  // namespace
