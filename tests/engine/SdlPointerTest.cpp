/*
 * Feeds hand-made SDL mouse and touch events to an SdlPointer and reads the outcome from the Input
 * it drives. Both devices end in one pointer, in drawable pixels counted from the bottom left. The
 * events go through Frame, which ends the previous frame first, so the pressed and released flags
 * seen afterwards belong to the latest event alone.
 */
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlPointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default 0
// stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlPointerTest : public ::testing::Test {
protected:
    // A window of 100 x 200 points on a drawable twice as dense.
    SdlPointerTest() { pointer.SetWindowSize({100, 200}, {200, 400}); }

    // Handle must return true even for pointer events it then ignores, such as a right button or a
    // second finger.
    void Frame(const SDL_Event& event) {
        input.EndFrame();
        EXPECT_TRUE(pointer.Handle(event));
    }

    Input input;
    SdlPointer pointer{input};
};

// For the mouse, x is (0 + 0.5) * 2 = 1 and y is 400 - (0 + 0.5) * 2 = 399. A touch gets no
// half-point shift: 0.25 * 200 = 50 and (1 - 0.75) * 400 = 100.
TEST_F(SdlPointerTest, Mouse_FlipsWindowPointsToDrawablePixelsFromTheBottomLeft) {
    // The top-left point's centre, and the bottom-right one's.
    EXPECT_EQ(pointer.FromWindowPoint({0, 0}), glm::vec2(1.0f, 399.0f));
    EXPECT_EQ(pointer.FromWindowPoint({99, 199}), glm::vec2(199.0f, 1.0f));
    EXPECT_EQ(pointer.FromTouch({0.25f, 0.75f}), glm::vec2(50.0f, 100.0f));
}

TEST_F(SdlPointerTest, LeftButton_PressesDragsAndReleasesThePointer) {
    Frame(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_EQ(input.PressPosition(), glm::vec2(21.0f, 359.0f));
    Frame(MouseMotion(30, 40));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(61.0f, 319.0f));
    Frame(MouseButton(SDL_MOUSEBUTTONUP, 50, 60));
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(101.0f, 279.0f));
}

// The made-up mouse events come beside the finger events for the same touch, so following both
// would press twice.
TEST_F(SdlPointerTest, OtherButtonsAndMouseEventsMadeUpFromTouches_LeaveThePointerAlone) {
    Frame(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Frame(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame(MouseMotion(30, 40, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(0.0f));
}

TEST_F(SdlPointerTest, Touch_TheFirstFingerDownIsThePointerUntilItLifts) {
    Frame(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_EQ(input.PressPosition(), glm::vec2(100.0f, 200.0f));
    // A second finger neither presses, moves nor releases.
    Frame(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Frame(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    Frame(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100.0f, 200.0f));
    Frame(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(50.0f, 200.0f));
    Frame(Finger(SDL_FINGERUP, 7, 0.25f, 1.0f));
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(50.0f, 0.0f));
    // Now another finger may take over.
    Frame(Finger(SDL_FINGERDOWN, 8, 1.0f, 0.0f));
    // Finger 8 was ignored while 7 was down, but a new press makes it the pointer.
    EXPECT_EQ(input.PressPosition(), glm::vec2(200.0f, 400.0f));
}

TEST_F(SdlPointerTest, OtherEvents_AreNotThePointers) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pointer.Handle(key));
}

}  // namespace
}  // namespace engine
