#pragma once

#include "engine/core/Component.h"
#include "train/UI/Windows/WindowType.h"

#include <utility>
#include <vector>

namespace engine {
class UiGroup;
}

namespace Scripts::UI::Windows {

// Shows one full-screen window at a time with short fades, and owns the loading cover that
// hides the scene while it starts and before it reloads.
class WindowsManager final : public engine::Component {
public:
    static constexpr float SwapDuration = 0.25f;
    static constexpr float LoadingScreenDuration = 0.7f;

    struct Links {
        std::vector<engine::UiGroup*> windows;  // at the index of their WindowType
        engine::UiGroup* loadingScreen = nullptr;
    };

    explicit WindowsManager(Links links) : links(std::move(links)) {}

    const Links links;

    WindowType CurrentWindow() const { return _currentWindow; }

    void SwapWindow(WindowType window);
    // Hides every window now and shows `window` after `delay` seconds of real time.
    void SwapWindow(WindowType window, float delay);
    void OpenLoadingScreen(bool isOpened);

    // Fades any group in or out; its interactable and blocking flags change at once.
    static void CanvasGroupSwap(engine::UiGroup& canvasGroup, bool isEnabled);

protected:
    void Created() override;
    void Started() override;

private:
    WindowType _currentWindow = WindowType::PrepareToLevel;

    engine::Routine SwapWithDelay(WindowType window, float delay);
    engine::UiGroup& WindowAt(WindowType window) const;
    void HideAll();
};

}  // namespace Scripts::UI::Windows
