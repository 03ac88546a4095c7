/*
 * Copies the state of the health pools onto a win and a loss canvas each frame. Continue reads the
 * win canvas back to decide whether the saved level rises before the reload.
 */
#include "castle/FinishPanel.h"

#include "castle/BooleanManager.h"
#include "castle/SaveKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"

void FinishPanel::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
    _scenes = &container.Resolve<engine::Application>().Scenes();
}

void FinishPanel::Step() {
    if (BoolController == nullptr) return;
    const auto show = [this](bool win) {
        if (ShowCanvasWin != nullptr) ShowCanvasWin->SetActive(win);
        if (ShowCanvasOver != nullptr) ShowCanvasOver->SetActive(!win);
    };
    if (BoolController->CurrentHealthEnemys <= 0.0f) show(true);
    if (BoolController->CurrentHealthPlayers <= 0.0f) show(false);
}

void FinishPanel::Continue() {
    // A level not saved yet reads as 0, so the first win stores 1.
    if (ShowCanvasWin != nullptr && ShowCanvasWin->ActiveSelf())
        _settings->SetInt(SaveKeys::Level, _settings->GetInt(SaveKeys::Level, 0) + 1);
    _scenes->ReloadActive();
}
