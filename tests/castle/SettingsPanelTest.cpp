/*
 * Checks the settings panel from three sides: the switches it shows, the values it keeps in the
 * store and the link its rate button opens. Stored values and the link are put in place before
 * LoadCastleScene, then OpenSettings brings up the panel and Tap presses its buttons. Switch
 * states are compared in the panel, in the store and, for most cases, in the picture on the
 * button. For links, a replaced launcher or the captured log shows what would have been started.
 */
#include "MetaFixture.h"

#include "engine/core/Application.h"
#include "engine/net/LinkOpener.h"
#include "engine/util/Log.h"

namespace castle {
namespace {

class SettingsPanelTest : public testing::MetaFixture {
protected:
    // Returns the address of the texture, so the checks compare identity: a button must show the
    // very texture the panel holds for on or off.
    const engine::Texture* PictureOf(const std::string& name) {
        return Named(name).GetComponent<engine::Image>()->GetPicture().texture.get();
    }
    const engine::Texture* On() { return Panel().OnToggel.texture.get(); }
    const engine::Texture* Off() { return Panel().OffToggel.texture.get(); }
};

TEST_F(SettingsPanelTest, FreshInstall_ShowsVibrationOffAndMusicOnAndStoresThem) {
    LoadCastleScene();
    // Checked before the panel is opened, so that the marker found afterwards must have been
    // written in between.
    EXPECT_FALSE(Settings().HasKey("FirstTime"));
    OpenSettings();
    EXPECT_EQ(Settings().GetString("FirstTime"), "Done");
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Settings().GetInt("Vibration", -1), 0);
    EXPECT_EQ(Settings().GetInt("Music", -1), 1);
    EXPECT_FALSE(Panel().Vibration());
    EXPECT_TRUE(Panel().Music());
    EXPECT_EQ(PictureOf("VibrationToggle"), Off());
    EXPECT_EQ(PictureOf("MusicToggle"), On());
    // If both pictures were the same texture, the two comparisons above would prove nothing.
    EXPECT_NE(On(), Off());
}

TEST_F(SettingsPanelTest, ToggleTwice_RestoresTheSwitchAndTheStoredValue) {
    LoadCastleScene();
    OpenSettings();
    struct Row {
        const char* toggle;
        const char* key;
        bool (SettingPanel::*on)() const;
    };
    const Row rows[] = {{"MusicToggle", "Music", &SettingPanel::Music},
                        {"VibrationToggle", "Vibration", &SettingPanel::Vibration}};
    for (const Row& row : rows) {
        // The start is read and not assumed, because the two switches begin in opposite states on
        // a fresh install. Music goes from 1 to 0 and back, vibration from 0 to 1 and back.
        const bool start = (Panel().*row.on)();
        Tap(row.toggle);
        EXPECT_EQ((Panel().*row.on)(), !start) << row.key;
        EXPECT_EQ(Settings().GetInt(row.key, -1), start ? 0 : 1) << row.key;
        EXPECT_EQ(PictureOf(row.toggle), start ? Off() : On()) << row.key;
        Tap(row.toggle);
        EXPECT_EQ((Panel().*row.on)(), start) << row.key;
        EXPECT_EQ(Settings().GetInt(row.key, -1), start ? 1 : 0) << row.key;
        EXPECT_EQ(PictureOf(row.toggle), start ? On() : Off()) << row.key;
    }
}

TEST_F(SettingsPanelTest, StoredSwitches_AreReadWhereTheyHoldZeroOrOne) {
    struct Row {
        int music, vibration;
        bool musicOn, vibrationOn;
    };
    // Any value other than 0 or 1 leaves the switch at its start value: music on, vibration off.
    const Row rows[] = {
        {0, 1, false, true}, {1, 0, true, false}, {7, -1, true, false}, {2, 2, true, false}};
    for (const Row& row : rows) {
        // Marks the store as used before, so the values below are read and not replaced by those
        // of a fresh install.
        Settings().SetString("FirstTime", "Done");
        Settings().SetInt("Music", row.music);
        Settings().SetInt("Vibration", row.vibration);
        // Loading again for each row gives a new panel, which has to take its state from the
        // store.
        LoadCastleScene();
        OpenSettings();
        EXPECT_EQ(Panel().Music(), row.musicOn) << row.music;
        EXPECT_EQ(Panel().Vibration(), row.vibrationOn) << row.vibration;
        // The store keeps what it held until a switch is pressed.
        EXPECT_EQ(Settings().GetInt("Music"), row.music);
    }
}

TEST_F(SettingsPanelTest, RateUs_OpensOnlyWebAddressesAsOneArgumentWithoutAShell) {
    std::vector<std::vector<std::string>> started;
    // The launcher only records its arguments and reports success, so no browser starts. It holds
    // started by reference, and the vector therefore has to outlive the taps.
    App().Links().SetLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    struct Row {
        std::string link;
        bool opened;
    };
    const Row rows[] = {
        {"https://store.example/castle?id=1", true},
        {"http://store.example/castle;touch /tmp/x $(reboot)", false},  // spaces are refused
        {"http://store.example/castle;id=$(reboot)|x", true},  // handed over as it is, one argument
        {"Your LInk", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Row& row : rows) {
        started.clear();
        // A fresh capture for each row, so the error of an earlier link cannot satisfy the check
        // for this one.
        engine::LogCapture log;
        LoadCastleScene(
            [&](authoring::CastleContent& content) { content.meta.panel.LinkRateUs = row.link; });
        OpenSettings();
        Tap("RateButton");
        if (row.opened) {
            ASSERT_EQ(started.size(), 1u) << row.link;
            // Exactly two arguments are expected, the program and the whole link. The characters
            // ;, $( and | stay as plain text within the second.
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", row.link}));
        } else {
            EXPECT_TRUE(started.empty()) << row.link;
            EXPECT_TRUE(log.HasError("not opening a link")) << row.link;
        }
    }
}

// No launcher is set here, so the tap goes through the one the application starts with.
TEST_F(SettingsPanelTest, RateUs_InAHeadlessRunLogsTheLinkInsteadOfStartingABrowser) {
    engine::LogCapture log;
    LoadCastleScene([](authoring::CastleContent& content) {
        content.meta.panel.LinkRateUs = "https://store.example/castle";
    });
    OpenSettings();
    Tap("RateButton");
    EXPECT_TRUE(log.HasInfo("not starting xdg-open https://store.example/castle"));
}

}  // namespace
}  // namespace castle
