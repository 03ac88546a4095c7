/*
 * Checks how pointer reports made between frames reach components, scripts and input actions. Most
 * tests load a small scene, send reports to the application's one Input, run frames and compare a
 * text journal of what was seen. A probe component journals the pointer in each Step, while the
 * action tests journal the phase callbacks together with whether the pointer was over UI. The
 * pointer belongs to the application and not to the scene, so its state carries over from one Load
 * to the next.
 */
#include "SceneFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a component saw of the pointer in one Step: "D" down this frame, "H" held, "U" up this
// frame, then the position.
class PointerProbe final : public Component {
public:
    // Keeps a reference to the caller's vector and adds an entry in each Step, so the vector must
    // outlive the frames that are run.
    explicit PointerProbe(std::vector<std::string>& seen) : _seen(seen) {}

protected:
    void Inject(Container& container) override { _input = &container.Resolve<Input>(); }
    void Step() override {
        const glm::vec2 at = _input->PointerPosition();
        // A dash stands for a flag that is not set, so a press held from the frame before reads
        // "-H- 10 20".
        _seen.push_back(fmt::format("{}{}{} {} {}", _input->PointerDownThisFrame() ? "D" : "-",
                                    _input->PointerHeld() ? "H" : "-",
                                    _input->PointerUpThisFrame() ? "U" : "-", at.x, at.y));
    }

private:
    std::vector<std::string>& _seen;
    const Input* _input = nullptr;
};

class InputTest : public SceneFixture {
protected:
    Input& Pointer() { return App().GetInput(); }
};

// Each case sends its reports just before a frame and expects one journal entry per frame. Down
// and up are flags of the whole frame, while held and the position show the state after the last
// report.
TEST_F(InputTest, Pointer_ReportsBetweenFramesAreSeenForTheWholeNextFrame) {
    using Reports = std::function<void(Input&)>;
    const Reports none = [](Input&) {};
    const Reports press = [](Input& input) { input.PressAt({10, 20}); };
    const Reports release = [](Input& input) { input.Release(); };
    struct Case {
        const char* name;
        // Reported before each frame in turn.
        std::vector<Reports> frames;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"press, hold, release",
         {press, none, release, none},
         {"DH- 10 20", "-H- 10 20", "--U 10 20", "--- 10 20"}},
        {"press and release within one frame",
         {[](Input& input) {
              // Both edges fall in one frame: down and up are set, held is already false, and the
              // position is the last one moved to, giving "D-U 30 40".
              input.PressAt({10, 20});
              input.MoveTo({30, 40});
              input.Release();
          },
          none},
         {"D-U 30 40", "--- 30 40"}},
        {"release and a new press within one frame",
         {press,
          [](Input& input) {
              // The old press ends and a new one begins before the frame runs, so all three flags
              // are set at once.
              input.Release();
              input.PressAt({50, 60});
          }},
         {"DH- 10 20", "DHU 50 60"}},
        {"a second press while held only moves",
         {press,
          [](Input& input) {
              // The pointer is still held from the first frame, so there is no second down edge,
              // only the new position.
              input.PressAt({70, 80});
          }},
         {"DH- 10 20", "-H- 70 80"}},
        {"a release while up is ignored", {release}, {"--- 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        Load([&](Scene& scene) { scene.CreateObject("Probe").AddComponent<PointerProbe>(seen); });
        for (const Reports& report : c.frames) {
            report(Pointer());
            RunFrames(1);
        }
        EXPECT_EQ(seen, c.seen);
        // Puts the shared pointer back up at the origin for the next case, as the third case ends
        // with it held at (50, 60). The extra frame uses up the release edge; it runs after the
        // comparison because the probe journals that frame too.
        Pointer().Release();
        Pointer().MoveTo({0, 0});
        RunFrames(1);
    }
}

TEST_F(InputTest, Pointer_KeepsAValidScreenSize) {
    EXPECT_EQ(Pointer().ScreenWidth(), 1080);
    EXPECT_EQ(Pointer().ScreenHeight(), 1920);
    Pointer().SetScreenSize(720, 1280);
    LogCapture log;
    // Each bad size has one valid side. The whole pair must be refused, or the height or width
    // checked below could be half updated.
    Pointer().SetScreenSize(0, 1280);
    Pointer().SetScreenSize(720, -5);
    EXPECT_TRUE(log.HasError("screen size"));
    EXPECT_EQ(Pointer().ScreenWidth(), 720);
    EXPECT_EQ(Pointer().ScreenHeight(), 1280);
}

// The tap counts as two reports, a press and a release, so the script holds five. They fill five
// frames, and the sixth shows the pointer at rest with no edges.
TEST_F(InputTest, ScriptedInput_PlaysOneReportPerFrame) {
    std::vector<std::string> seen;
    Load([&](Scene& scene) { scene.CreateObject("Probe").AddComponent<PointerProbe>(seen); });
    ScriptedInput script(Pointer());
    script.PressAt({100, 100});
    script.MoveTo({200, 150});
    // A release carries no position, so the pointer stays at (200, 150) in that frame.
    script.Release();
    script.TapAt({300, 300});
    EXPECT_FALSE(script.Idle());
    RunFrames(6);
    EXPECT_TRUE(script.Idle());
    EXPECT_THAT(seen, ElementsAre("DH- 100 100", "-H- 200 150", "--U 200 150", "DH- 300 300",
                                  "--U 300 300", "--- 300 300"));
}

// A bot's hand: taps once, from inside its first step, the way a component plays.
class TapFromStep final : public Component {
public:
    TapFromStep(Input& input, glm::vec2 at) : _script(input), _at(at) {}

protected:
    void Step() override {
        // Step runs again in the later frames; without this flag each of them would queue another
        // tap.
        if (_tapped) return;
        _tapped = true;
        _script.TapAt(_at);
    }

private:
    ScriptedInput _script;
    glm::vec2 _at;
    bool _tapped = false;
};

TEST_F(InputTest, ScriptedInput_AReportMadeDuringAFrameWaitsForTheNextFrameWhole) {
    std::vector<std::string> seen;
    std::vector<std::string> phases;
    Load([&](Scene& scene) {
        // Created before the bot, so its Step comes first and reads the pointer before the tap is
        // made in frame 1.
        scene.CreateObject("Probe").AddComponent<PointerProbe>(seen);
        auto& action = scene.CreateObject("Action").AddComponent<InputAction>();
        action.Started.Subscribe([&](const InputAction::Context& c) {
            phases.push_back(fmt::format("started {}", c.position.x));
        });
        action.Canceled.Subscribe([&](const InputAction::Context& c) {
            phases.push_back(fmt::format("canceled {}", c.position.x));
        });
        scene.CreateObject("Bot").AddComponent<TapFromStep>(Pointer(), glm::vec2(40, 70));
    });
    RunFrames(4);
    // The tap is made in frame 1 after the pointer was read: frame 2 sees the press, with the
    // input actions hearing it at the frame's start, and frame 3 the release.
    EXPECT_THAT(seen, ElementsAre("--- 0 0", "DH- 40 70", "--U 40 70", "--- 40 70"));
    EXPECT_THAT(phases, ElementsAre("started 40", "canceled 40"));
}

// The tap must land on the widget's centre in screen pixels, not canvas units, and must be refused
// when no canvas gives the widget a place on the screen.
TEST_F(InputTest, ScriptedInput_TapsTheCentreOfAWidgetAndRefusesOneOffCanvas) {
    std::vector<std::string> seen;
    UiRect* widget = nullptr;
    Component* offCanvas = nullptr;
    Load([&](Scene& scene) {
        scene.CreateObject("Probe").AddComponent<PointerProbe>(seen);
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        widget = &scene.CreateObject("Widget", &canvas.GetTransform()).AddComponent<UiRect>();
        // Both anchors sit in one corner, so the position and the size below are plain canvas
        // units measured from it.
        widget->SetAnchors({0, 0}, {0, 0});
        widget->SetAnchoredPosition({200, 300});
        widget->SetSizeDelta({100, 40});
        // Has a UiRect like the widget but no canvas above it.
        offCanvas = &scene.CreateObject("Loose").AddComponent<UiRect>();
    });
    ScriptedInput script(Pointer());
    // Set before the tap, as the conversion depends on it: on this half-size screen the canvas
    // point (200, 300) becomes pixel (100, 150).
    Pointer().SetScreenSize(540, 960);
    script.Tap(*widget);
    RunFrames(2);
    EXPECT_THAT(seen, ElementsAre("DH- 100 150", "--U 100 150"));
    EXPECT_THROW(script.Tap(*offCanvas), std::invalid_argument);
}

// An action journaled by phase, on a scene with one full-screen image.
class InputActionTest : public InputTest {
protected:
    // Loads the scene first and subscribes afterwards, through the pointer the builder stored. The
    // returned action belongs to the scene, so the reference is good until the next Load.
    InputAction& LoadAction() {
        InputAction* action = nullptr;
        Load([&](Scene& scene) {
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            SceneObject& image = scene.CreateObject("Image", &canvas.GetTransform());
            auto& rect = image.AddComponent<UiRect>();
            // Stretches the image over the left half of the canvas. On a screen 1080 wide it ends
            // at x = 540, so a press at x = 100 is over UI and one at x = 900 is not.
            rect.SetAnchors({0, 0}, {0.5f, 1});
            rect.SetSizeDelta({0, 0});
            image.AddComponent<Image>();
            action = &scene.CreateObject("Action").AddComponent<InputAction>();
        });
        // Builds one handler per phase. The UI question is asked inside the callback, so the
        // journal holds the answer the game would get at that moment.
        const auto note = [this](const char* phase) {
            return [this, phase](const InputAction::Context& context) {
                journal.push_back(fmt::format("{} {} over ui {}", phase, context.position.x,
                                              ActiveScene().Ui().IsPointerOverUi()));
            };
        };
        action->Started.Subscribe(note("started"));
        action->Performed.Subscribe(note("performed"));
        action->Canceled.Subscribe(note("canceled"));
        return *action;
    }
};

TEST_F(InputActionTest, Phases_StartAndPerformOnThePressAndCancelOnTheRelease) {
    InputAction& action = LoadAction();
    Pointer().PressAt({100, 100});
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("started 100 over ui true", "performed 100 over ui true"));
    EXPECT_TRUE(action.IsPressed());
    journal.clear();

    // A frame of plain holding adds no entry: the journal checked next holds the cancel alone.
    RunFrames(1);
    Pointer().MoveTo({900, 100});
    Pointer().Release();
    RunFrames(1);
    // The pointer has left the image by x = 900, yet the answer is still true: it stays that of
    // the press, which began on the image.
    EXPECT_THAT(journal, ElementsAre("canceled 900 over ui true"));
    EXPECT_FALSE(action.IsPressed());
    EXPECT_EQ(action.CurrentPhase(), InputAction::Phase::Canceled);
    journal.clear();

    // A press and release between two frames still go through all three phases, in order, in the
    // one frame.
    Pointer().PressAt({900, 100});
    Pointer().Release();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("started 900 over ui false", "performed 900 over ui false",
                                     "canceled 900 over ui false"));
    journal.clear();

    Pointer().PressAt({100, 100});
    RunFrames(1);
    // Each callback gets the position of its own report and not the frame's last one: the cancel
    // says 100 although the pointer is at 900 by the time the frame runs.
    Pointer().Release();
    Pointer().PressAt({900, 100});
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("started 100 over ui true", "performed 100 over ui true",
                                     "canceled 100 over ui true", "started 900 over ui false",
                                     "performed 900 over ui false"));
    EXPECT_TRUE(action.IsPressed());
}

TEST_F(InputActionTest, Disabled_SeesNothingAndDropsThePressInProgress) {
    InputAction& action = LoadAction();
    action.SetEnabled(false);
    Pointer().PressAt({100, 100});
    RunFrames(1);
    // Switched on while the pointer is still held: the action did not see that press begin, so it
    // must neither start late nor cancel on the release.
    action.SetEnabled(true);
    Pointer().Release();
    RunFrames(1);
    EXPECT_THAT(journal, IsEmpty());

    Pointer().PressAt({100, 100});
    RunFrames(1);
    // Deactivating the object forgets the press at once, without a Canceled callback. After the
    // object is back, the release finds no press to end, so the journal keeps just the first two
    // entries.
    action.GetObject().SetActive(false);
    EXPECT_FALSE(action.IsPressed());
    action.GetObject().SetActive(true);
    Pointer().Release();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("started 100 over ui true", "performed 100 over ui true"));
}

}  // namespace
}  // namespace engine::testing
