/*
 * Fades between the windows in the list and runs the loading cover, a separate group that swaps do
 * not touch. A swap records the chosen window, hides them all and shows that one, at once or after
 * a delay. The static CanvasGroupSwap does the fading and also serves panels outside the list.
 */
#include "train/UI/Windows/WindowsManager.h"

#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTweens.h"

#include <stdexcept>

namespace Scripts::UI::Windows {

using engine::FadeAlpha;

void WindowsManager::CanvasGroupSwap(engine::UiGroup& canvasGroup, bool isEnabled) {
    FadeAlpha(canvasGroup.Tweens(), canvasGroup, isEnabled ? 1.0f : 0.0f, SwapDuration);
    // Input switches at once while the alpha is still fading, so a window on its way out no longer
    // reacts.
    canvasGroup.SetInteractable(isEnabled);
    canvasGroup.SetBlocksPointer(isEnabled);
}

void WindowsManager::Created() {
    // Starts fully opaque, so that the fade has something to uncover.
    links.loadingScreen->SetAlpha(1.0f);
    FadeAlpha(Tweens(), *links.loadingScreen, 0.0f, LoadingScreenDuration);
}

void WindowsManager::Started() {
    SwapWindow(WindowType::PrepareToLevel);
}

// The chosen window gets a fade-out and then a fade-in in the same frame: the later tween wins.
void WindowsManager::SwapWindow(WindowType window) {
    _currentWindow = window;
    HideAll();
    CanvasGroupSwap(WindowAt(_currentWindow), true);
}

void WindowsManager::SwapWindow(WindowType window, float delay) {
    StartRoutine(SwapWithDelay(window, delay));
}

engine::Routine WindowsManager::SwapWithDelay(WindowType window, float delay) {
    _currentWindow = window;
    HideAll();
    // All windows stay hidden during the wait, which counts real seconds.
    co_await engine::WaitRealSeconds{delay};
    // The window current now: another swap during the wait wins.
    CanvasGroupSwap(WindowAt(_currentWindow), true);
}

void WindowsManager::OpenLoadingScreen(bool isOpened) {
    FadeAlpha(Tweens(), *links.loadingScreen, isOpened ? 1.0f : 0.0f, LoadingScreenDuration);
}

void WindowsManager::HideAll() {
    for (engine::UiGroup* window : links.windows) CanvasGroupSwap(*window, false);
}

engine::UiGroup& WindowsManager::WindowAt(WindowType window) const {
    const auto index = static_cast<size_t>(window);
    // The unsigned cast turns a negative value into a huge index, so this one comparison covers
    // both ends.
    if (index >= links.windows.size()) throw std::out_of_range("window");
    return *links.windows[index];
}

}  // namespace Scripts::UI::Windows
