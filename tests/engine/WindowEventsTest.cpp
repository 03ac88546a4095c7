/*
 * Pushes SDL events at a shared offscreen window and checks what WindowEvents makes of them.
 * Window and quit events end up in its own flags, mouse buttons in the Input it was given. Nothing
 * changes until Poll or Wait reads the queue, so each test pushes first and reads next.
 */
#include "support/OffscreenWindow.h"
#include "support/WindowEventBuilders.h"

#include "engine/input/Input.h"
#include "engine/platform/sdl/WindowEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error = "it did not open before";
        window = support::SharedWindow(error);
        if (window == nullptr) GTEST_SKIP() << "no window offscreen: " << error;
        // The window and SDL's queue are shared between tests, so leftovers must not reach the
        // next one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    Window* window = nullptr;
    Input input;
};

TEST_F(WindowEventsTest, ScreenSize_IsTheDrawablesFromTheStart) {
    const WindowEvents events(*window, input);
    EXPECT_EQ(input.ScreenWidth(), window->DrawableSize().x);
    EXPECT_EQ(input.ScreenHeight(), window->DrawableSize().y);
}

TEST_F(WindowEventsTest, WindowEvents_TellMinimisedAndClosedOfThisWindowOnly) {
    WindowEvents events(*window, input);
    // An id that is not this window's, so the event must be ignored.
    support::PushWindowEvent(window->Id() + 100, SDL_WINDOWEVENT_MINIMIZED);
    events.Poll();
    EXPECT_FALSE(events.Minimised());
    support::PushWindowEvent(window->Id(), SDL_WINDOWEVENT_MINIMIZED);
    events.Poll();
    EXPECT_TRUE(events.Minimised());
    support::PushWindowEvent(window->Id(), SDL_WINDOWEVENT_RESTORED);
    events.Wait(10);
    EXPECT_FALSE(events.Minimised());
    EXPECT_FALSE(events.CloseRequested());
    support::PushWindowEvent(window->Id(), SDL_WINDOWEVENT_CLOSE);
    events.Poll();
    EXPECT_TRUE(events.CloseRequested());
}

TEST_F(WindowEventsTest, Quit_RequestsTheClose) {
    WindowEvents events(*window, input);
    support::PushQuit();
    events.Poll();
    EXPECT_TRUE(events.CloseRequested());
}

TEST_F(WindowEventsTest, QueuedClick_ReachesThePointerThroughTheQueue) {
    WindowEvents events(*window, input);
    events.QueueMouseButton({10, 20}, true);
    EXPECT_FALSE(input.PointerHeld());  // nothing happens before the queue is read
    events.Poll();
    EXPECT_TRUE(input.PointerDownThisFrame());
    const float height = static_cast<float>(window->DrawableSize().y);
    // The queued y counts down from the top and the pointer's up from the bottom; the half moves
    // to the pixel's centre.
    EXPECT_EQ(input.PressPosition(), glm::vec2(10.5f, height - 20.5f));
    // Ends the press frame, so the release is read in a new one.
    input.EndFrame();
    events.QueueMouseButton({30, 40}, false);
    events.Poll();
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(input.ReleasePosition(), glm::vec2(30.5f, height - 40.5f));
}

}  // namespace
}  // namespace engine::testing
