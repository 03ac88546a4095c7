/*
 * Builds small canvases of real widgets, plays pointer input or tweens through whole frames, and
 * checks what was clicked, heard, drawn or laid out. A test builds its widgets inside Load, queues
 * steps on the scripted input and calls RunFrames to deliver them; the UI picks the widget under
 * the pointer, and the listeners write into a journal. Cases share one fixture but load a scene of
 * their own, so pointers into the scene are taken anew in each Load callback and the journal is
 * cleared before the press.
 */
#include "SceneFixture.h"

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Compares side by side, so a failure tells which edge is off. The tolerance is a thousandth of a
// pixel, for rounding in the scale and turn of a rect.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// Widgets on a canvas at the reference screen size, so canvas units are screen pixels, pressed
// through the scripted input.
class UiTest : public SceneFixture {
protected:
    // The object has no parent and is returned itself, because widgets are attached through its
    // transform.
    static SceneObject& MakeCanvas(Scene& scene, std::string name = "Canvas", int sortOrder = 0) {
        SceneObject& object = scene.CreateObject(std::move(name));
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A rect from `min` of `size`, measured from the parent's bottom-left corner.
    static UiRect& Place(SceneObject& object, glm::vec2 min, glm::vec2 size) {
        // With both anchors on one point the size delta is the size itself, and with the pivot in
        // the bottom-left corner the anchored position is that corner: {100, 100} with {200, 80}
        // covers (100, 100) to (300, 180). It adds the UiRect, so the object must not have one
        // yet.
        auto& rect = object.AddComponent<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return rect;
    }

    // An image button that writes its name into the journal when clicked.
    Button& MakeButton(SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 size) {
        SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
        Place(object, min, size);
        // The image is what a press can land on, and also the graphic the button tints while it is
        // locked.
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The name is copied into the listener, as the parameter is gone by the time of a click.
        button.Clicked.Subscribe([this, name] { journal.push_back(name); });
        return button;
    }

    ScriptedInput script{App().GetInput()};
};

TEST_F(UiTest, Button_PressAndReleaseOverIt_FiresItsListenersOnce) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&, Input&, glm::vec2)> press;
    };
    // In the second case press and release both arrive before a frame runs, so no frame sees the
    // pointer held down. The click must still not be lost.
    const Case cases[] = {
        {"a tap spread over two frames",
         [](ScriptedInput& script, Input&, glm::vec2 at) { script.TapAt(at); }},
        {"a press and a release within one frame",
         [](ScriptedInput&, Input& input, glm::vec2 at) {
             input.PressAt(at);
             input.Release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& scene) { MakeButton(MakeCanvas(scene), "Start", {100, 100}, {200, 80}); });
        journal.clear();
        c.press(script, App().GetInput(), {150, 120});
        // More frames than the tap needs, so a click that fired again on a later frame would
        // appear as a second entry.
        RunFrames(4);
        EXPECT_THAT(journal, ElementsAre("Start"));
    }
}

TEST_F(UiTest, Press_GoesToTheTopmostWidgetThatTakesIt) {
    struct Case {
        const char* name;
        // Changes the scene around "Above", which overlaps "Below" and comes after it.
        std::function<void(SceneObject& canvas, Button& above)> arrange;
        std::vector<std::string> clicked;
    };
    // Used while the scene is being built, after both buttons exist, so the order in which they
    // were made stays the same and just the parent changes.
    const auto reparent = [](Button& button, SceneObject& parent) {
        button.GetTransform().SetParent(&parent.GetTransform(), false);
    };
    // The return type is written out because a lambda would otherwise return a copy of the group,
    // and the flags set by the caller would not reach the scene.
    const auto panelWithGroup = [reparent](SceneObject& canvas, Button& above) -> UiGroup& {
        SceneObject& panel = canvas.GetScene().CreateObject("Panel", &canvas.GetTransform());
        reparent(above, panel);
        return panel.AddComponent<UiGroup>();
    };
    const Case cases[] = {
        {"the later sibling is on top", [](SceneObject&, Button&) {}, {"Above"}},
        {"a blocking group that is not interactable stops the press",
         [](SceneObject&, Button& above) {
             // Nothing is clicked at all: the group still takes the press, so it doesn't fall
             // through to "Below". Taking a press and acting on it are separate matters.
             above.GetObject().AddComponent<UiGroup>().SetInteractable(false);
         },
         {}},
        {"a group that does not block lets the press through",
         [](SceneObject&, Button& above) {
             above.GetObject().AddComponent<UiGroup>().SetBlocksPointer(false);
         },
         {"Below"}},
        {"a parent's group applies to its subtree",
         [&](SceneObject& canvas, Button& above) {
             panelWithGroup(canvas, above).SetBlocksPointer(false);
         },
         {"Below"}},
        {"nested groups AND their flags",
         [&](SceneObject& canvas, Button& above) {
             // The inner group keeps its defaults and would allow the press on its own. It can't
             // give back what the outer one denies.
             panelWithGroup(canvas, above).SetInteractable(false);
             above.GetObject().AddComponent<UiGroup>();
         },
         {}},
        {"a group neither interactable nor blocking lets the press through",
         [](SceneObject&, Button& above) {
             // Blocking decides first. A group that lets the pointer pass sends the press on to
             // "Below", whether or not it is interactable.
             auto& group = above.GetObject().AddComponent<UiGroup>();
             group.SetInteractable(false);
             group.SetBlocksPointer(false);
         },
         {"Below"}},
        {"a disabled group counts for nothing",
         [](SceneObject&, Button& above) {
             // Had the disabled group still counted, its flag would have stopped the press as in
             // the second case.
             auto& group = above.GetObject().AddComponent<UiGroup>();
             group.SetInteractable(false);
             group.SetEnabled(false);
         },
         {"Above"}},
        {"an image that is not a raycast target lets the press through",
         [](SceneObject&, Button& above) { above.GetComponent<Image>()->SetRaycastTarget(false); },
         {"Below"}},
        {"a label on top is not a raycast target",
         [](SceneObject& canvas, Button&) {
             // Covers the whole reference screen and is made last, so it lies over both buttons. A
             // text doesn't take presses unless told to, as the icon in the next case is.
             SceneObject& label = canvas.GetScene().CreateObject("Label", &canvas.GetTransform());
             Place(label, {0, 0}, {1080, 1920});
             label.AddComponent<Text>().SetText("Over everything");
         },
         {"Above"}},
        {"a press on a child image goes up to its button",
         [](SceneObject&, Button& above) {
             // Both graphics of the icon can take the press but neither reacts to it, so the press
             // climbs the parents until it meets the button.
             SceneObject& icon = above.GetScene().CreateObject("Icon", &above.GetTransform());
             Place(icon, {0, 0}, {200, 200});
             icon.AddComponent<Image>();
             icon.AddComponent<Text>().SetRaycastTarget(true);
         },
         {"Above"}},
        {"a canvas of lower sort order is drawn below, though made later",
         [&](SceneObject& canvas, Button& above) {
             // The sort order of a canvas outweighs the order of creation: at -1 everything on it
             // lies under the canvas with order 0.
             reparent(above, MakeCanvas(canvas.GetScene(), "Back", -1));
         },
         {"Below"}},
        {"a button that is not interactable takes the press and does nothing",
         [](SceneObject&, Button& above) { above.SetInteractable(false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Below" covers (100, 100) to (500, 500) and "Above" (200, 200) to (400, 400), so the tap
        // at (300, 300) is inside both and the arrangement alone decides who gets it.
        Load([&](Scene& scene) {
            SceneObject& canvas = MakeCanvas(scene);
            MakeButton(canvas, "Below", {100, 100}, {400, 400});
            c.arrange(canvas, MakeButton(canvas, "Above", {200, 200}, {200, 200}));
        });
        journal.clear();
        script.TapAt({300, 300});
        RunFrames(3);
        EXPECT_EQ(journal, c.clicked);
    }
}

TEST_F(UiTest, Button_ClicksWhenInteractableAtTheRelease) {
    struct Case {
        const char* name;
        bool atPress;
        bool atRelease;
        std::vector<std::string> clicked;
    };
    // The state at the release decides. A press on a locked button is still remembered, so
    // unlocking it before the release gives a click, while locking it in between takes the click
    // away.
    const Case cases[] = {
        {"pressed while locked, unlocked, released", false, true, {"Buy"}},
        {"pressed while unlocked, locked, released", true, false, {}},
        {"locked throughout", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = nullptr;
        Load([&](Scene& scene) {
            button = &MakeButton(MakeCanvas(scene), "Buy", {100, 100}, {200, 80});
        });
        button->SetInteractable(c.atPress);
        journal.clear();
        script.PressAt({150, 120});
        // Delivers the press before the state changes; without this frame both events would meet
        // the state set for the release.
        RunFrames(1);
        button->SetInteractable(c.atRelease);
        script.Release();
        RunFrames(2);
        EXPECT_EQ(journal, c.clicked);
    }
}

// A locked button looks locked: its background greyed and half clear, its label as it was, and
// both back to their colours once it is unlocked. A button locked as it is built starts so; one
// given its graphic after it was built tints that.
TEST_F(UiTest, Button_WhileNotInteractable_TintsItsOwnGraphicOnly) {
    Button* open = nullptr;
    Button* lockedFromTheStart = nullptr;
    Button* imageAddedLater = nullptr;
    Load([&](Scene& scene) {
        SceneObject& canvas = MakeCanvas(scene);
        open = &MakeButton(canvas, "Buy", {100, 100}, {200, 80});
        // A colour with different channels, so the tint is seen to multiply the button's own
        // colour rather than replace it.
        open->GetObject().GetComponent<Image>()->SetColor({0.2f, 0.4f, 1.0f, 1.0f});
        SceneObject& label = scene.CreateObject("Label", &open->GetTransform());
        Place(label, {0, 0}, {200, 80});
        label.AddComponent<Text>();
        lockedFromTheStart = &MakeButton(canvas, "Start", {100, 300}, {200, 80});
        // Locked before the scene has run a frame, so the tint can't depend on a change seen
        // later.
        lockedFromTheStart->SetInteractable(false);
        SceneObject& late = scene.CreateObject("Late", &canvas.GetTransform());
        Place(late, {100, 500}, {200, 80});
        imageAddedLater = &late.AddComponent<Button>();
    });
    // Reads the colour from the collected draw items, after the tint is applied. An object that
    // isn't drawn gives -1 in its channels, which no expected colour matches, so a missing widget
    // fails the test.
    const auto drawn = [this](const char* name) {
        for (const UiDrawOrder::Item& item : UiDrawOrder::Collect(ActiveScene())) {
            if (item.graphic->GetObject().Name() == name) return item.DrawnColor();
        }
        return Color(-1.0f);
    };
    // Both are read while the button is unlocked and serve as the reference for the tint and for
    // the return to normal.
    const Color background = drawn("Buy");
    const Color label = drawn("Label");
    EXPECT_EQ(drawn("Start"), Colors::White * Button::DisabledTint);

    open->SetInteractable(false);
    EXPECT_EQ(drawn("Buy"), background * Button::DisabledTint);
    EXPECT_EQ(drawn("Label"), label);
    open->SetInteractable(true);
    EXPECT_EQ(drawn("Buy"), background);

    // There is no graphic yet at this call. The second one sets a flag that is already false, and
    // still has to look up the image added in between and tint it; returning early on an unchanged
    // flag would leave it white.
    imageAddedLater->SetInteractable(false);
    imageAddedLater->GetObject().AddComponent<Image>();
    imageAddedLater->SetInteractable(false);
    EXPECT_EQ(drawn("Late"), Colors::White * Button::DisabledTint);
}

TEST_F(UiTest, Button_ReleaseAwayFromWhereThePressLanded_FiresNothing) {
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 release;
        std::vector<std::string> clicked;
    };
    // "A" covers (100, 100) to (300, 300) and "B" (400, 100) to (600, 300). Moving is fine as long
    // as the release lands on the widget that took the press; a button entered with the pointer
    // already down doesn't count.
    const Case cases[] = {
        {"moved within the button", {110, 110}, {290, 290}, {"A"}},
        {"released on empty canvas", {150, 150}, {150, 700}, {}},
        {"released on another button", {150, 150}, {450, 150}, {}},
        {"pressed on empty canvas, released on a button", {150, 700}, {150, 150}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& scene) {
            SceneObject& canvas = MakeCanvas(scene);
            MakeButton(canvas, "A", {100, 100}, {200, 200});
            MakeButton(canvas, "B", {400, 100}, {200, 200});
        });
        journal.clear();
        script.PressAt(c.press);
        script.MoveTo(c.release);
        script.Release();
        RunFrames(4);
        EXPECT_EQ(journal, c.clicked);
    }
}

TEST_F(UiTest, IsPointerOverUi_WhileAPressThatAWidgetTookLasts) {
    Load([&](Scene& scene) { MakeButton(MakeCanvas(scene), "A", {100, 100}, {200, 200}); });
    // Takes one sample after each frame, so the result shows exactly how long the press lasts.
    const auto overUiPerFrame = [&](int frames) {
        std::vector<bool> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            seen.push_back(ActiveScene().Ui().IsPointerOverUi());
        }
        return seen;
    };
    script.TapAt({150, 150});
    // The frame of the release still counts as over the UI, so game code asking in that frame
    // doesn't take the release for its own. The tap below misses the button, and the bare canvas
    // doesn't count.
    EXPECT_THAT(overUiPerFrame(3), ElementsAre(true, true, false));
    script.TapAt({700, 700});
    EXPECT_THAT(overUiPerFrame(2), ElementsAre(false, false));
}

TEST_F(UiTest, PointerTrigger_PassesOnPressDragAndRelease) {
    std::vector<std::string> events;
    Load([&](Scene& scene) {
        SceneObject& area = scene.CreateObject("Area", &MakeCanvas(scene).GetTransform());
        Place(area, {0, 0}, {1080, 1920});
        area.AddComponent<Image>();
        auto& trigger = area.AddComponent<PointerTrigger>();
        // Makes a listener that puts its label before the point. It refers to `events`, which is
        // declared outside the Load callback because the listeners run long after that has
        // returned.
        const auto note = [&events](const char* what) {
            return [&events, what](glm::vec2 at) {
                events.push_back(fmt::format("{} {} {}", what, at.x, at.y));
            };
        };
        trigger.PointerDown.Subscribe(note("down"));
        trigger.Dragged.Subscribe(note("drag"));
        trigger.PointerUp.Subscribe(note("up"));
    });
    script.PressAt({100, 200});
    script.MoveTo({150, 200});
    // Repeats the same point on purpose: a pointer that rests makes no drag event, so it leaves no
    // entry in the expected list.
    script.MoveTo({150, 200});
    script.MoveTo({300, 250});
    script.Release();
    // Five queued steps and one frame to spare. The release reports the point last moved to,
    // having none of its own.
    RunFrames(6);
    EXPECT_THAT(events, ElementsAre("down 100 200", "drag 150 200", "drag 300 250", "up 300 250"));
}

TEST_F(UiTest, Slider_TellsItsListenersOnlyWhenTheValueChanges) {
    Slider* slider = nullptr;
    UiRect* fill = nullptr;
    Load([&](Scene& scene) {
        SceneObject& bar = scene.CreateObject("Bar", &MakeCanvas(scene).GetTransform());
        Place(bar, {0, 0}, {1000, 50});
        slider = &bar.AddComponent<Slider>();
        SceneObject& fillObject = scene.CreateObject("Fill", &bar.GetTransform());
        fill = &fillObject.AddComponent<UiRect>();
        // Stretched over the whole bar with no size of its own, so the width it shows later comes
        // from the slider.
        fill->SetAnchors({0, 0}, {1, 1});
        fill->SetSizeDelta({0, 0});
        slider->SetFillRect(fill);
    });
    std::vector<float> heard;
    slider->ValueChanged.Subscribe([&](float value) { heard.push_back(value); });

    // 0.25 is heard once and its repeat is not. 3 is clamped to 1 and heard, so the 1 after it
    // changes nothing; -1 is clamped to 0 and heard, and the last 0 is silent.
    for (const float value : {0.25f, 0.25f, 3.0f, 1.0f, -1.0f, 0.0f}) slider->SetValue(value);
    slider->SetRange(0.0f, 10.0f);
    slider->SetValue(5.0f);
    // Narrowing the range pulls the value from 5 down to 2, and listeners hear of it as of any
    // other change. The wider range before it left the value alone and was silent.
    slider->SetRange(0.0f, 2.0f);
    EXPECT_THAT(heard, ElementsAre(0.25f, 1.0f, 0.0f, 5.0f, 2.0f));

    // The value stays 2 but now lies in the middle of the range, so the fill ends at 500 of the
    // bar's 1000 pixels without a call to SetValue.
    slider->SetRange(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill->ScreenRect().max.x, 500.0f);

    LogCapture log;
    // NaN compares false with everything, so a clamp alone doesn't reliably stop it. It is refused
    // like the reversed range below: an error names the slider's object, the value stays 2 and no
    // listener is called.
    slider->SetValue(std::nanf(""));
    slider->SetRange(3.0f, 1.0f);
    EXPECT_TRUE(log.HasError("slider 'Bar'"));
    EXPECT_EQ(slider->Value(), 2.0f);
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(UiTest, Tweens_FadeAGroupAndSlideASlider) {
    UiGroup* group = nullptr;
    Image* image = nullptr;
    Slider* slider = nullptr;
    Load([&](Scene& scene) {
        SceneObject& window = scene.CreateObject("Window", &MakeCanvas(scene).GetTransform());
        group = &window.AddComponent<UiGroup>();
        SceneObject& inner = scene.CreateObject("Inner", &window.GetTransform());
        // A second group inside the fading one, so the drawn alpha has to be a product along the
        // parents.
        inner.AddComponent<UiGroup>().SetAlpha(0.5f);
        image = &inner.AddComponent<Image>();
        image->SetColor({1, 1, 1, 0.8f});
        slider = &inner.AddComponent<Slider>();
    });
    std::vector<float> heard;
    slider->ValueChanged.Subscribe([&](float value) { heard.push_back(value); });
    FadeAlpha(ActiveScene().Tweens(), *group, 0.0f, 0.5f).SetEase(Ease::Linear);
    SlideValue(ActiveScene().Tweens(), *slider, 1.0f, 0.5f).SetEase(Ease::Linear);

    // 15 frames are a quarter of a second, half of both tweens. The image's own 0.8, the inner 0.5
    // and the faded 0.5 multiply to an alpha of 0.2.
    RunFrames(15);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    const std::vector<UiDrawOrder::Item> drawn = UiDrawOrder::Collect(ActiveScene());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].graphic, image);
    EXPECT_NEAR(drawn[0].DrawnColor().a, 0.8f * 0.5f * 0.5f, 1e-3f);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    // One frame more than the 30 that half a second needs, so rounding in the summed frame times
    // can't leave a tween just short of its end. The slider speaks once per frame on its way up
    // and is silent after reaching 1, hence 30 values.
    RunFrames(16);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(heard.size(), 30u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
}

TEST_F(UiTest, Canvas_ScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        int width;
        int height;
        // The smaller of width / 1080 and height / 1920. For 1920 x 1080 these are about 1.78 and
        // 0.5625, so the height decides and the canvas becomes wider than the reference.
        float scale;
        Rect bottomLeft;
        Rect topRight;
        Rect bottomBar;
    };
    // The reference fits: a half-size phone halves everything, a taller phone keeps the width
    // and gains height, a landscape window matches the height and gains width.
    const Case cases[] = {
        {1080,
         1920,
         1.0f,
         {{100, 200}, {400, 300}},
         {{830, 1770}, {1030, 1870}},
         {{50, 0}, {1030, 150}}},
        {540, 960, 0.5f, {{50, 100}, {200, 150}}, {{415, 885}, {515, 935}}, {{25, 0}, {515, 75}}},
        {1080,
         2340,
         1.0f,
         {{100, 200}, {400, 300}},
         {{830, 2190}, {1030, 2290}},
         {{50, 0}, {1030, 150}}},
        {1920,
         1080,
         0.5625f,
         {{56.25f, 112.5f}, {225, 168.75f}},
         {{1779.375f, 995.625f}, {1891.875f, 1051.875f}},
         {{28.125f, 0}, {1891.875f, 84.375f}}},
    };
    UiRect* bottomLeft = nullptr;
    UiRect* topRight = nullptr;
    UiRect* bottomBar = nullptr;
    Canvas* canvas = nullptr;
    Load([&](Scene& scene) {
        SceneObject& root = MakeCanvas(scene);
        canvas = root.GetComponent<Canvas>();
        bottomLeft =
            &Place(scene.CreateObject("BottomLeft", &root.GetTransform()), {100, 200}, {300, 100});
        topRight = &scene.CreateObject("TopRight", &root.GetTransform()).AddComponent<UiRect>();
        // Anchor and pivot both sit in the top-right corner, so the offset of -50 is a margin. At
        // scale 1 the rect ends at (1030, 1870) and reaches 200 x 100 back from there; on the
        // landscape screen the margin shrinks to 28.125 pixels.
        topRight->SetAnchors({1, 1}, {1, 1});
        topRight->SetPivot({1, 1});
        topRight->SetAnchoredPosition({-50, -50});
        topRight->SetSizeDelta({200, 100});
        bottomBar = &scene.CreateObject("BottomBar", &root.GetTransform()).AddComponent<UiRect>();
        bottomBar->SetAnchors({0, 0}, {1, 0});
        bottomBar->SetPivot({0.5f, 0});
        // With anchors at both sides the width is relative to the parent: -100 makes the bar 100
        // narrower, and the centred pivot splits that into 50 on the left and right. The height
        // has a single anchor line and is a plain 150.
        bottomBar->SetSizeDelta({-100, 150});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        // The scene stays loaded and no frame runs in between, so the rects have to follow a new
        // screen size as soon as they are asked.
        App().GetInput().SetScreenSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        ExpectRect(bottomLeft->ScreenRect(), c.bottomLeft);
        ExpectRect(topRight->ScreenRect(), c.topRight);
        ExpectRect(bottomBar->ScreenRect(), c.bottomBar);
    }
}

TEST_F(UiTest, UiRect_LocalScaleScalesAboutThePivotWithItsChildren) {
    UiRect* panel = nullptr;
    UiRect* corner = nullptr;
    Load([&](Scene& scene) {
        SceneObject& object = scene.CreateObject("Panel", &MakeCanvas(scene).GetTransform());
        panel = &object.AddComponent<UiRect>();
        panel->SetSizeDelta({200, 100});
        // The panel keeps its default place in the middle of the canvas. Doubled about its centre
        // (540, 960) it covers 400 x 200 pixels, and the corner child, 50 units wide, covers 100.
        // Size() still tells the unscaled 200 x 100.
        object.GetTransform().SetLocalScale({2, 2, 1});
        corner = &scene.CreateObject("Corner", &object.GetTransform()).AddComponent<UiRect>();
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        corner->SetSizeDelta({50, 50});
    });
    ExpectRect(panel->ScreenRect(), {{340, 860}, {740, 1060}});
    ExpectRect(corner->ScreenRect(), {{640, 960}, {740, 1060}});
    EXPECT_EQ(panel->Size(), glm::vec2(200, 100));
}

glm::quat TurnAboutZ(float degrees) {
    // Positive angles turn counter-clockwise on the screen: a quarter turn makes the x axis point
    // up.
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

TEST_F(UiTest, TurnedButton_IsHitOnlyInsideItsTurnedRectangle) {
    struct Case {
        const char* name;
        float degrees;
        glm::vec2 tap;
        // The hit has to be tested in the button's own axes. Turned by 45 degrees, (640, 1060)
        // lies about 141 along the length, within its half of 200. (640, 860) lies 141 across it,
        // beyond the half height of 50, though still within the upright box that encloses the
        // button.
        bool clicked;
    };
    // A 400 x 100 button centred at (540, 960), turned about its centre.
    const Case cases[] = {
        {"unturned, near the end of its length", 0, {720, 960}, true},
        {"a quarter turn: its length now upright", 90, {540, 1140}, true},
        {"a quarter turn: where its length lay", 90, {720, 960}, false},
        {"an eighth turn: along the turned length", 45, {640, 1060}, true},
        {"an eighth turn: across it, inside the box around it", 45, {640, 860}, false},
        {"an eighth turn, clockwise: the other diagonal", -45, {640, 860}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& scene) {
            Button& arrow = MakeButton(MakeCanvas(scene), "Arrow", {340, 910}, {400, 100});
            UiRect& rect = *arrow.GetComponent<UiRect>();
            // The turn goes about the pivot, so this moves it from the corner to the centre. The
            // anchored position then has to name the centre: 340 + 200 and 910 + 50.
            rect.SetPivot({0.5f, 0.5f});
            rect.SetAnchoredPosition({540, 960});
            arrow.GetTransform().SetLocalRotation(TurnAboutZ(c.degrees));
        });
        journal.clear();
        script.TapAt(c.tap);
        RunFrames(3);
        EXPECT_EQ(!journal.empty(), c.clicked);
    }
}

TEST_F(UiTest, TurnedParent_CarriesItsChildrenAboutItsPivot) {
    UiRect* child = nullptr;
    Load([&](Scene& scene) {
        SceneObject& panel = scene.CreateObject("Panel", &MakeCanvas(scene).GetTransform());
        Place(panel, {500, 900}, {200, 100}).SetPivot({0, 0});
        // Children are placed along the turned axes, so the tip's offset of 150 to the right
        // becomes 150 upwards from (500, 900).
        panel.GetTransform().SetLocalRotation(TurnAboutZ(90));
        SceneObject& tip = scene.CreateObject("Tip", &panel.GetTransform());
        child = &Place(tip, {150, 0}, {50, 20});
        tip.GetTransform().SetLocalRotation(TurnAboutZ(90));
    });
    // The tip's pivot lies 150 along the panel's length, which points up after the turn; the
    // tip is turned twice, so its own length points left.
    EXPECT_NEAR(child->ScreenPoint().x, 500.0f, 1e-3f);
    EXPECT_NEAR(child->ScreenPoint().y, 1050.0f, 1e-3f);
    // The two quarter turns add up to a half turn, so the tip extends 50 to the left and 20 down
    // from its pivot at (500, 1050).
    ExpectRect(child->ScreenRect(), {{450, 1030}, {500, 1050}});
}

TEST_F(UiTest, CoinPlacedAtAWorldPoint_LandsOnTheScreenPointTheCameraGives) {
    App().GetInput().SetScreenSize(540, 1200);  // canvas units are not pixels here
    Camera* camera = nullptr;
    UiRect* coin = nullptr;
    Load([&](Scene& scene) {
        SceneObject& eye = scene.CreateObject("Main Camera");
        eye.GetTransform().SetPosition({2, 6, -10});
        eye.GetTransform().SetEulerAngles({20, 10, 0});
        camera = &eye.AddComponent<Camera>();
        SceneObject& overlay = scene.CreateObject("Overlay", &MakeCanvas(scene).GetTransform());
        Place(overlay, {100, 300}, {500, 500});
        // Scale, turn and the far-corner anchor of the coin all lie between the screen and its
        // anchored position. Placing it has to undo each of them, and leaving one out would show
        // in the comparison.
        overlay.GetTransform().SetLocalScale(glm::vec3(1.5f));
        overlay.GetTransform().SetLocalRotation(TurnAboutZ(30));
        SceneObject& icon = scene.CreateObject("Coin", &overlay.GetTransform());
        coin = &Place(icon, {0, 0}, {60, 60});
        // The screen point is that of the pivot. In the centre it has the coin's area all around
        // it, so the tap at the end doesn't fall on an edge.
        coin->SetPivot({0.5f, 0.5f});
        coin->SetAnchors({1, 1}, {1, 1});
        icon.AddComponent<Image>();
        icon.AddComponent<Button>().Clicked.Subscribe([this] { journal.push_back("coin"); });
    });
    struct Case {
        glm::vec3 world;
        bool placed;
    };
    // The camera stands at z = -10 and looks towards larger z, so the last point is behind it and
    // has no place on the screen.
    const Case cases[] = {{{0, 1, 5}, true}, {{4, 3, 12}, true}, {{2, 6, -20}, false}};
    for (const Case& c : cases) {
        // Remembered because a refused placement has to leave the coin where it was instead of
        // moving it to a mirrored or undefined point.
        const glm::vec2 before = coin->ScreenPoint();
        ASSERT_EQ(coin->SetWorldPoint(*camera, c.world), c.placed);
        const glm::vec2 expected =
            c.placed ? glm::vec2(camera->WorldToScreenPoint(c.world)) : before;
        EXPECT_NEAR(coin->ScreenPoint().x, expected.x, 1e-2f);
        EXPECT_NEAR(coin->ScreenPoint().y, expected.y, 1e-2f);
    }
    // Puts the coin back on the first point after the loop. The tap then goes through the ordinary
    // hit test, which has to agree with the placement about where the coin is.
    coin->SetWorldPoint(*camera, {0, 1, 5});
    script.TapAt(coin->ScreenPoint());
    RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("coin"));
}

TEST_F(UiTest, MoveToScreenPoint_FliesThePivotInAStraightLineAndLandsOnIt) {
    UiRect* coin = nullptr;
    UiRect* label = nullptr;
    Load([&](Scene& scene) {
        SceneObject& canvas = MakeCanvas(scene);
        coin = &Place(scene.CreateObject("Coin", &canvas.GetTransform()), {100, 100}, {40, 40});
        SceneObject& panel = scene.CreateObject("Top", &canvas.GetTransform());
        Place(panel, {600, 1500}, {400, 300}).GetTransform().SetLocalScale(glm::vec3(0.5f));
        label = &Place(scene.CreateObject("Money", &panel.GetTransform()), {200, 100}, {80, 40});
    });
    // The label's pivot is 200 and 100 units into a panel of half scale, so it lies at (600 + 100,
    // 1500 + 50) = (700, 1550). The coin flies there from (100, 100) and is at (400, 825) half
    // way.
    const glm::vec2 target = label->ScreenPoint();
    ASSERT_NEAR(target.x, 700.0f, 1e-3f);
    MoveToScreenPoint(ActiveScene().Tweens(), *coin, target, 1.0f).SetEase(Ease::Linear);
    RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(coin->ScreenPoint().x, 400.0f, 0.5f);
    EXPECT_NEAR(coin->ScreenPoint().y, 825.0f, 0.5f);
    // 61 frames in all, one more than the second needs, so the coin has surely landed and can be
    // compared much more closely than in flight.
    RunFrames(31, 1.0 / 60.0);
    EXPECT_NEAR(coin->ScreenPoint().x, target.x, 1e-3f);
    EXPECT_NEAR(coin->ScreenPoint().y, target.y, 1e-3f);

    LogCapture log;
    // Has no canvas above it, so there is nothing to convert a screen point with. The call logs an
    // error that names the object instead of placing it.
    SceneObject& loose = ActiveScene().CreateObject("Loose");
    loose.AddComponent<UiRect>().SetScreenPoint({10, 10});
    EXPECT_TRUE(log.HasError("UI rect 'Loose' cannot be placed at a screen point"));
}

}  // namespace
}  // namespace engine::testing
