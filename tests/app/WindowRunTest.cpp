#include "ArcadeRunFixture.h"
#include "support/ProcessRun.h"

#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The launcher's window size, and how much a pixel must differ from the background (the sum of
// its channel differences) to stand out.
constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
constexpr int StandOut = 60;

using support::ProcessRun;

// Standard output and error together.
ProcessRun RunShell(const std::string& command) { return support::RunShell(command + " 2>&1"); }

struct Rgb {
    int r, g, b;
};

int Difference(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class Screenshot {
public:
    explicit Screenshot(const fs::path& file) {
        int channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &_width, &_height, &channels, 3);
        if (pixels != nullptr) _pixels.assign(pixels, pixels + _width * _height * 3);
        stbi_image_free(pixels);
    }

    bool Loaded() const { return !_pixels.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * _width + x) * 3;
        return {_pixels[at], _pixels[at + 1], _pixels[at + 2]};
    }
    Rgb Background() const { return At(2, 2); }

    // The share of pixels that stand out from the background.
    double StandingOut() const {
        int count = 0;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) count += Difference(At(x, y), Background()) > StandOut;
        }
        return static_cast<double>(count) / (_width * _height);
    }

    // Centres of the bands down the middle column that stand out from the background, are
    // taller than a tenth of the picture, and wider than half of it: the buttons, top first.
    std::vector<std::array<int, 2>> Buttons() const {
        std::vector<std::array<int, 2>> buttons;
        const int x = _width / 2;
        int start = -1;
        for (int y = 0; y <= _height; ++y) {
            const bool out = y < _height && Difference(At(x, y), Background()) > StandOut;
            if (out && start < 0) start = y;
            if (out || start < 0) continue;
            const int middle = (start + y) / 2;
            if (y - start > _height / 10 && RowWidth(middle) > _width / 2)
                buttons.push_back({x, middle});
            start = -1;
        }
        return buttons;
    }

private:
    int RowWidth(int y) const {
        int width = 0;
        for (int x = 0; x < _width; ++x) width += Difference(At(x, y), Background()) > StandOut;
        return width;
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

using ArcadeRunTest = app::testing::ArcadeRunFixture;

// Runs arcade in a window on a virtual X server of its own (xvfb-run -a). When none can be
// started the tests are skipped, and say so.
class WindowRunTest : public ArcadeRunTest {
protected:
    void SetUp() override {
        if (RunShell("command -v xvfb-run").exitCode != 0) {
            GTEST_SKIP() << "xvfb-run is not installed: no X server can be started";
        }
    }

    // Nothing when no X server starts, after a few tries (two servers started at once by
    // parallel tests may race for a display number).
    std::optional<ProcessRun> RunInWindow(const std::string& arguments) {
        // Leak checking is off in the window: the GL driver and D-Bus are unloaded before the
        // checker runs, and what they keep then looks leaked. Address checks stay on.
        const std::string command =
            "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
            std::string(ARCADE_BINARY) + DataArgument() + arguments;
        for (int attempt = 0; attempt < 3; ++attempt) {
            ProcessRun run = RunShell(command);
            if (run.output.find("Xvfb failed to start") == std::string::npos &&
                run.output.find("xvfb-run: error") == std::string::npos) {
                return run;
            }
            lastServerError = run.output;
        }
        return std::nullopt;
    }

    // A screenshot of frame `frame` of a window run with the arguments.
    std::optional<Screenshot> Shoot(const std::string& arguments, int frame, ProcessRun& run) {
        const fs::path file = dataDirectory / ("frame" + std::to_string(frame) + ".png");
        const std::string shot = " --screenshot '" + file.string() + "' --at-frame " +
                                 std::to_string(frame) + " --frames " + std::to_string(frame);
        const std::optional<ProcessRun> done = RunInWindow(arguments + shot);
        if (!done) return std::nullopt;
        run = *done;
        return Screenshot(file);
    }

    std::string lastServerError;
};

#define SKIP_WITHOUT_SERVER(shot) \
    if (!(shot)) GTEST_SKIP() << "no X server could be started: " << lastServerError

TEST_F(WindowRunTest, Launcher_ShowsBothButtonsStandingOutFromTheBackground) {
    ProcessRun run;
    const std::optional<Screenshot> shot = Shoot("", 3, run);
    SKIP_WITHOUT_SERVER(shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(shot->Loaded()) << run.output;
    EXPECT_EQ(shot->Width(), WindowWidth);
    EXPECT_EQ(shot->Height(), WindowHeight);
    // Not blank: the title and the buttons cover a good part of the window, not all of it.
    EXPECT_GT(shot->StandingOut(), 0.15);
    EXPECT_LT(shot->StandingOut(), 0.6);
    const auto buttons = shot->Buttons();
    ASSERT_EQ(buttons.size(), 2u) << run.output;
    EXPECT_GT(Difference(shot->At(buttons[0][0], buttons[0][1] - 40),
                         shot->At(buttons[1][0], buttons[1][1] - 40)),
              StandOut)
        << "the two buttons look alike";
}

TEST_F(WindowRunTest, PressingALauncherButton_OpensItsGame) {
    ProcessRun run;
    const std::optional<Screenshot> launcher = Shoot("", 3, run);
    SKIP_WITHOUT_SERVER(launcher);
    ASSERT_TRUE(launcher->Loaded()) << run.output;
    const auto buttons = launcher->Buttons();
    ASSERT_EQ(buttons.size(), 2u) << run.output;
    const char* games[] = {"train", "castle"};  // top to bottom
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(games[i]);
        const std::string press = "--press-at " + std::to_string(buttons[i][0]) + "," +
                                  std::to_string(buttons[i][1]) + " --press-frame 2";
        const std::optional<Screenshot> game = Shoot(press, 8, run);
        SKIP_WITHOUT_SERVER(game);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("showing scene '") + games[i] + "'"),
                  std::string::npos)
            << run.output;
        ASSERT_TRUE(game->Loaded());
        // The game stands on its own sky or cover, not on the launcher's backdrop.
        EXPECT_GT(Difference(game->Background(), launcher->Background()), StandOut);
    }
}

// The showcase three strides in: the walker's legs apart, the ragdoll fallen on the ground to
// its right, the arrow turned, the number above.
TEST_F(WindowRunTest, Showcase_DrawsTheWalkerMidStrideTheRagdollTheTurnedArrowAndTheNumber) {
    ProcessRun run;
    const std::optional<Screenshot> shot = Shoot("showcase --dt 0.0166667", 144, run);
    SKIP_WITHOUT_SERVER(shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(shot->Loaded()) << run.output;
    struct Box {
        int minX = WindowWidth, minY = WindowHeight, maxX = -1, maxY = -1, count = 0;
    };
    const auto find = [&](auto matches, int fromY, int toY) {
        Box box;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < WindowWidth; ++x) {
                if (!matches(shot->At(x, y))) continue;
                box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x),
                       std::max(box.maxY, y), box.count + 1};
            }
        }
        return box;
    };
    const auto trousers = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 80; };
    const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 80; };
    const auto red = [](Rgb c) { return c.r > 200 && c.g < 110 && c.b < 110; };
    // Near the feet the two legs are two runs of trouser colour, well apart.
    const int feet = WindowHeight * 5 / 8;
    std::vector<int> runs;
    for (int x = 1; x < WindowWidth; ++x) {
        if (trousers(shot->At(x, feet)) && !trousers(shot->At(x - 1, feet))) runs.push_back(x);
    }
    ASSERT_EQ(runs.size(), 2u) << "legs at row " << feet;
    EXPECT_GT(runs[1] - runs[0], 60);
    // The arrow's shaft is 20 pixels thick: turned by 30 degrees it spans far more in height.
    const Box arrow = find(yellow, 0, WindowHeight / 3);
    EXPECT_GT(arrow.count, 1000);
    EXPECT_GT(arrow.maxY - arrow.minY, 90);
    // The ragdoll lies on the grass right of the walker's feet.
    const Rgb grass = shot->At(WindowWidth - 20, WindowHeight - 20);
    const Box ragdoll = find([&](Rgb c) { return Difference(c, grass) > StandOut; },
                             WindowHeight * 17 / 32, WindowHeight * 5 / 8);
    EXPECT_GT(ragdoll.maxX, WindowWidth * 7 / 8);
    // The number stands above the walker's head, in the middle.
    const Box number = find(red, 0, WindowHeight / 2);
    EXPECT_GT(number.count, 200);
    EXPECT_NEAR((number.minX + number.maxX) / 2, WindowWidth / 2, 30);
}

// The file opens (the check before the run passes) but takes no bytes: the run must not report
// the screenshot written.
TEST_F(WindowRunTest, ScreenshotThatCannotBeWritten_EndsTheRunWithAnError) {
    const std::optional<ProcessRun> run =
        RunInWindow("--screenshot /dev/full --at-frame 2 --frames 2");
    SKIP_WITHOUT_SERVER(run);
    EXPECT_EQ(run->exitCode, 1) << run->output;
    EXPECT_NE(run->output.find("screenshot '/dev/full' cannot be written"), std::string::npos)
        << run->output;
}

// Without a server to talk to, SDL would draw offscreen where nobody sees it.
TEST_F(ArcadeRunTest, NoDisplay_EndsTheWindowRunWithAClearMessage) {
    const ProcessRun run =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
                 std::string(ARCADE_BINARY) + DataArgument() + "--frames 1");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace

// The mouse in a real window drags the turret of slot 0 onto the empty slot 3: window points
// where the shipped camera shows the two slots a second into the level.
TEST_F(WindowRunTest, TrainTurret_DraggedWithTheMouse_MovesToTheSlotUnderIt) {
    engine::SettingsStore::Open(dataDirectory / "settings.db")->SetInt("weaponLevel0", 0);
    ProcessRun run;
    const std::optional<Screenshot> shot =
        Shoot("train --dt 0.0166667 --press-at 243,330 --press-frame 60 --drag-to 296,380 "
              "--drag-frames 20",
              120, run);
    SKIP_WITHOUT_SERVER(shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto settings = engine::SettingsStore::Open(dataDirectory / "settings.db");
    EXPECT_EQ(settings->GetInt("weaponLevel0", -7), -1);
    EXPECT_EQ(settings->GetInt("weaponLevel3", -7), 0);
}
