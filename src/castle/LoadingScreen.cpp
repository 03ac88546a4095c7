/*
 * Keeps its progress in the bar's own fill amount: each frame reads it, adds that frame's share
 * and writes it back.
 */
#include "castle/LoadingScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void LoadingScreen::Started() {
    if (LoadingBar != nullptr) LoadingBar->SetFillAmount(0.0f);
}

void LoadingScreen::Step() {
    if (LoadingBar == nullptr) return;
    // The swap waits for the frame after the one in which the bar became full.
    if (LoadingBar->FillAmount() == 1.0f) {
        if (FinishLoadingUI != nullptr) FinishLoadingUI->SetActive(false);
        if (UIGamePLay != nullptr) UIGamePLay->SetActive(true);
        return;
    }
    // A 0.03 s frame adds 0.03 / 6 = 0.005. The cap at exactly 1.0 lets the equality test above
    // succeed.
    const float fill =
        std::min(LoadingBar->FillAmount() + GetTime().DeltaTime() / FillSeconds, 1.0f);
    LoadingBar->SetFillAmount(fill);
    // The cast truncates: 0.425 shows as 42%.
    if (ValueLoading != nullptr)
        ValueLoading->SetText(std::to_string(static_cast<int>(fill * 100.0f)) + "%");
}
