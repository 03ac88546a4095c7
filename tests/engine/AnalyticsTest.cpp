/*
 * Checks how analytics events are buffered, flushed and written as JSON lines, how haptic presets
 * are logged, and how an application hands its platform services to scene components. Events wait
 * in a buffer after Report, and Flush moves them on to a file or an in-memory list. The service
 * tests load a scene whose component resolves each service from the container, then compare
 * addresses with those the application holds. Services can be replaced only until a scene loads,
 * so those tests set them first.
 */
#include "SceneFixture.h"
#include "support/TempDir.h"

#include "engine/audio/SilentMixer.h"
#include "engine/core/PlatformServices.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/LogHaptics.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using Json = nlohmann::ordered_json;

// Parses each line on its own, so a record split over two lines throws and fails the test. A
// missing file gives an empty list. The ordered JSON type keeps keys in file order, which lets
// tests compare dumped text exactly.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    support::TempDir directory;
    std::filesystem::path File() const { return directory.Path() / FileAnalytics::FileName; }
};

TEST_F(FileAnalyticsTest, Flush_AppendsOneJsonLinePerReportedEventInOrder) {
    FileAnalytics analytics(directory.Path());
    analytics.Report("level_start", R"({"level_number":"0","level_name":"level_1"})");
    analytics.Report("level_finish", R"({"result":"win","time":"12"})");
    // Report only fills the buffer; the file does not exist until the first Flush.
    EXPECT_FALSE(std::filesystem::exists(File()));

    analytics.Flush();
    // A second Flush with an empty buffer must add nothing, which the count of three lines below
    // confirms.
    analytics.Flush();
    analytics.Report("level_start", "{}");
    analytics.Flush();

    const std::vector<Json> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level_number":"0","level_name":"level_1"})");
    EXPECT_EQ(lines[1]["event"], "level_finish");
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"result":"win","time":"12"})");
    EXPECT_EQ(lines[2]["parameters"].dump(), "{}");
    // The time is taken from the clock, so only its UTC shape can be checked.
    EXPECT_THAT(lines[0]["time"].get<std::string>(),
                MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
    EXPECT_TRUE(analytics.Buffered().empty());
}

TEST_F(FileAnalyticsTest, BadParameters_AreAnErrorAndKeptAsText) {
    // JSON this deep can exhaust the stack of a recursive reader, so it has to be turned down with
    // an error of its own.
    const std::string deep(100000, '[');
    struct Case {
        const char* name;
        std::string parameters;
        const char* error;
        // Filled in only where the text itself has to change: the byte 0xFF is not valid UTF-8 and
        // comes back as the replacement character U+FFFD. Empty means the parameters are written
        // as given.
        std::string written = {};  // when not the parameters as given
    };
    const Case cases[] = {
        {"not JSON", "level=3", "not valid JSON"},
        {"cut short", R"({"level":)", "not valid JSON"},
        {"not an object", "[1,2]", "not a JSON object"},
        {"nested too deeply", deep, "nested too deeply"},
        {"not UTF-8", "{\"name\":\"\xff\"}", "not valid JSON", "{\"name\":\"\uFFFD\"}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Flush appends, so lines of the previous case would break the count of one. Removing a
        // file that is not there is no error.
        std::filesystem::remove(File());
        LogCapture log;
        {
            // The inner block destroys the writer before the file is read back.
            FileAnalytics analytics(directory.Path());
            analytics.Report(test.name, test.parameters);
            analytics.Flush();
        }
        EXPECT_TRUE(log.HasError(test.error));
        const std::vector<Json> lines = ReadLines(File());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["event"], test.name);
        // Rejected parameters are stored as a JSON string, not an object, so the line around them
        // still parses.
        ASSERT_TRUE(lines[0]["parameters"].is_string());
        EXPECT_EQ(lines[0]["parameters"].get<std::string>(),
                  test.written.empty() ? test.parameters : test.written);
    }
}

TEST_F(FileAnalyticsTest, FailedWrite_KeepsTheEventsForTheNextFlush) {
    // A regular file stands where the writer expects its directory, so opening the event file
    // inside it fails on each attempt.
    const std::filesystem::path notADirectory = directory.Path() / "file";
    std::ofstream(notADirectory) << "x";
    FileAnalytics analytics(notADirectory);
    analytics.Report("level_start", "{}");
    LogCapture log;
    analytics.Flush();
    EXPECT_TRUE(log.HasError("cannot append"));
    // The event stays buffered after the failed write, so a later Flush can try it again.
    EXPECT_EQ(analytics.Buffered().size(), 1u);
}

TEST_F(FileAnalyticsTest, Destroying_WritesWhatIsStillBuffered) {
    {
        // No Flush is called here; the end of the block has to write the event.
        FileAnalytics analytics(directory.Path());
        analytics.Report("level_start", "{}");
    }
    EXPECT_EQ(ReadLines(File()).size(), 1u);
}

TEST(AnalyticsTest, FullBuffer_DropsTheOldestEventWithAnError) {
    MemoryAnalytics analytics;
    // Events are named by their index, so the dropped one can be recognised: after one more
    // Report, '0' is gone and '1' is at the front.
    for (size_t i = 0; i < Analytics::MaxBuffered; ++i) analytics.Report(std::to_string(i), "{}");
    LogCapture log;
    analytics.Report("last", "{}");
    EXPECT_TRUE(log.HasError("dropped the oldest event '0'"));
    ASSERT_EQ(analytics.Buffered().size(), Analytics::MaxBuffered);
    EXPECT_EQ(analytics.Buffered().front().name, "1");
    analytics.Flush();
    EXPECT_EQ(analytics.Sent().back().name, "last");
    EXPECT_TRUE(analytics.Buffered().empty());
}

TEST(HapticsTest, LogHaptics_WritesALinePerPresetAndAnErrorForAnUnknownOne) {
    LogHaptics haptics;
    LogCapture log;
    haptics.LightImpact();
    haptics.MediumImpact();
    // The cast makes a value that matches no known preset, which is logged by number and not
    // thrown.
    haptics.Play(static_cast<HapticPreset>(7));
    EXPECT_TRUE(log.HasInfo("haptic: light impact"));
    EXPECT_TRUE(log.HasInfo("haptic: medium impact"));
    EXPECT_TRUE(log.HasError("haptic preset 7 is unknown"));
}

// Takes every platform service from the container, as game components do.
class ServiceUser final : public Component {
public:
    AudioMixer* mixer = nullptr;
    Analytics* analytics = nullptr;
    Haptics* haptics = nullptr;
    LinkOpener* links = nullptr;

protected:
    // Resolve returns references to the services, so storing their addresses lets a test check
    // that a scene received the very same objects.
    void Inject(Container& container) override {
        mixer = &container.Resolve<AudioMixer>();
        analytics = &container.Resolve<Analytics>();
        haptics = &container.Resolve<Haptics>();
        links = &container.Resolve<LinkOpener>();
    }
};

class PlatformServicesTest : public SceneFixture {
protected:
    // Load runs the builder before it returns, so the pointer is set by the time it is
    // dereferenced. The reference is good only while that scene lives.
    ServiceUser& LoadUser() {
        ServiceUser* user = nullptr;
        Load([&](Scene& scene) { user = &scene.CreateObject("User").AddComponent<ServiceUser>(); });
        return *user;
    }
};

TEST_F(PlatformServicesTest, Scenes_GetTheApplicationsServicesHeadlessByDefault) {
    const ServiceUser& user = LoadUser();
    EXPECT_EQ(user.mixer, &App().Mixer());
    EXPECT_EQ(user.analytics, &App().GetAnalytics());
    EXPECT_EQ(user.haptics, &App().GetHaptics());
    EXPECT_EQ(user.links, &App().Links());
    EXPECT_NE(dynamic_cast<SilentMixer*>(user.mixer), nullptr);
    EXPECT_NE(dynamic_cast<MemoryAnalytics*>(user.analytics), nullptr);
    EXPECT_NE(dynamic_cast<LogHaptics*>(user.haptics), nullptr);
    LogCapture log;
    // The headless opener reports success although it starts no program; it only logs the command.
    EXPECT_TRUE(user.links->Open("https://example.com/rate"));
    EXPECT_TRUE(log.HasInfo("not starting xdg-open https://example.com/rate"));
}

TEST_F(PlatformServicesTest, Replacing_WorksBeforeASceneLoadsOnly) {
    PlatformServices services = PlatformServices::Headless({});
    services.haptics = std::make_unique<RecordingHaptics>();
    // The reference is taken before the services are moved. Moving a unique_ptr leaves its object
    // in place, so it still reaches the recorder that the application then owns.
    auto& recording = static_cast<RecordingHaptics&>(*services.haptics);
    App().SetPlatformServices(std::move(services));
    ServiceUser& user = LoadUser();
    user.haptics->MediumImpact();
    user.haptics->LightImpact();
    EXPECT_THAT(recording.Played(),
                ElementsAre(HapticPreset::MediumImpact, HapticPreset::LightImpact));

    // A scene is loaded by now and its components hold pointers to the services, so another
    // replacement has to throw.
    EXPECT_THROW(App().SetPlatformServices(PlatformServices::Headless({})), std::logic_error);
}

TEST_F(PlatformServicesTest, Replacing_WithAMissingServiceIsRefused) {
    PlatformServices services = PlatformServices::Headless({});
    services.analytics.reset();
    EXPECT_THROW(App().SetPlatformServices(std::move(services)), std::invalid_argument);
    // The refused set leaves the default services in place.
    EXPECT_NE(dynamic_cast<MemoryAnalytics*>(&App().GetAnalytics()), nullptr);
}

TEST(PlatformServicesDataTest, WithADataDirectory_AnalyticsGoToItsFile) {
    const support::TempDir directory;
    // Declared outside the block because the application is given a reference to the store, which
    // has to outlive it.
    const auto settings = SettingsStore::InMemory();
    {
        Application application(*settings, directory.Path());
        application.GetAnalytics().Report("level_start", "{}");
        application.GetAnalytics().Flush();
    }
    EXPECT_EQ(ReadLines(directory.Path() / FileAnalytics::FileName).size(), 1u);
}

}  // namespace
}  // namespace engine::testing
