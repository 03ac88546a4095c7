/*
 * Checks which addresses LinkOpener agrees to open and how it starts a program. The fixture
 * replaces the launch step with a lambda that records the argument vectors, so the address tests
 * start nothing. The Spawn tests bypass that lambda and ask the system to run a program.
 */
#include "support/TempDir.h"

#include "engine/net/LinkOpener.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class LinkOpenerTest : public ::testing::Test {
protected:
    // Declared before the opener whose lambda writes into it, so it is destroyed after it.
    std::vector<std::vector<std::string>> launches;
    LinkOpener opener{[this](const std::vector<std::string>& arguments) {
        launches.push_back(arguments);
        return true;
    }};
};

TEST_F(LinkOpenerTest, Open_RefusesEverythingButHttpAndHttpsAddresses) {
    for (const char* address : {"file:///etc/passwd", "ftp://example.com/game",
                                "javascript:alert(1)", "mailto:player@example.com", "example.com",
                                "", "Your LInk", "-h", "https://example.com/\n--help",
                                "http://example.com/\x7f", "https://exa mple.com/", "http://"}) {
        SCOPED_TRACE(address);
        LogCapture log;
        // A refusal has to come before the launch step, which is why the vector is still empty
        // after the loop.
        EXPECT_FALSE(opener.Open(address));
        EXPECT_TRUE(log.HasError("not opening a link"));
    }
    EXPECT_TRUE(launches.empty());
}

TEST_F(LinkOpenerTest, Open_HandsTheAddressToTheSystemHandlerAsOneArgument) {
    for (const char* address :
         {"https://example.com/store?id=1&rate=5", "http://example.com/a;b$(touch%20x)`id`|c",
          "HTTPS://EXAMPLE.COM"}) {
        SCOPED_TRACE(address);
        launches.clear();
        EXPECT_TRUE(opener.Open(address));
        EXPECT_THAT(launches, ElementsAre(ElementsAre(LinkOpener::SystemHandler, address)));
    }
}

TEST(LinkOpenerSpawnTest, Spawn_PassesEachArgumentUnchangedWithoutAShell) {
    const support::TempDir directory;
    // A shell would split this name or run parts of it; the count of one entry below shows that
    // neither happened.
    const std::filesystem::path file = directory.Path() / "a b;touch c$(touch d)";
    ASSERT_TRUE(LinkOpener::Spawn({"touch", file.string()}));
    // Spawn can return before touch has made the file, so the test polls; the deadline matters
    // just when the file never appears.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(LinkOpenerSpawnTest, Spawn_OfAMissingProgramFailsWithAnError) {
    LogCapture log;
    EXPECT_FALSE(LinkOpener::Spawn({"no-such-program-for-this-test"}));
    EXPECT_FALSE(LinkOpener::Spawn({}));
    EXPECT_TRUE(log.HasError("could not start no-such-program-for-this-test"));
    EXPECT_TRUE(log.HasError("nothing to start"));
}

}  // namespace
}  // namespace engine::testing
