/*
 * Drives the finish display every frame and pays out on a button press. Step takes the result and
 * its base coins from the health pools, moves the arrow, writes the labels and then turns the
 * arrow's angle into a multiplier. The buttons pay from the values the last Step left behind.
 */
#include "castle/ControllerFinish.h"

#include "castle/BooleanManager.h"
#include "castle/SaveKeys.h"
#include "castle/SavedCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"

#include <string>

void ControllerFinish::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
    _scenes = &container.Resolve<engine::Application>().Scenes();
}

void ControllerFinish::Step() {
    ShowResult();
    Swing();
    ShowLabels();
    PickZone();
}

void ControllerFinish::ShowResult() {
    if (BoolController == nullptr) return;
    // Sets the coins, flags and both canvases together so that they agree. While both pools are
    // above 0 it is not called and the earlier result stays.
    const auto show = [this](bool win, int earned) {
        _currentEarned = earned;
        if (ShowCanvasWin != nullptr) ShowCanvasWin->SetActive(win);
        if (ShowCanvasOver != nullptr) ShowCanvasOver->SetActive(!win);
        _gameWin = win;
        _gameOver = !win;
    };
    // The loss test runs second, so a loss wins when both pools are empty.
    if (BoolController->CurrentHealthEnemys <= 0.0f) show(true, WinCoins);
    if (BoolController->CurrentHealthPlayers <= 0.0f) show(false, LossCoins);
}

void ControllerFinish::Swing() {
    _currentRotation += _rotationDirection * settings.rotationSpeed * GetTime().DeltaTime();
    if (_currentRotation >= settings.maxRotation) {
        // Clamping before the turn keeps a long frame from carrying the arrow past its limit: at
        // 50 degrees per second and 0.02 seconds, 39.5 becomes 40, and the next frame gives 39.
        _currentRotation = settings.maxRotation;
        _rotationDirection = -1.0f;
    } else if (_currentRotation <= settings.minRotation) {
        _currentRotation = settings.minRotation;
        _rotationDirection = 1.0f;
    }
    if (ArrowController != nullptr)
        ArrowController->GetTransform().SetEulerAngles({0.0f, 0.0f, _currentRotation});
}

// The labels show the multiplier of the frame before: the zone is picked after them.
void ControllerFinish::ShowLabels() {
    if (ValueXX != nullptr) ValueXX->SetText("X " + std::to_string(_currentFactor));
    if (EarendCoins != nullptr)
        EarendCoins->SetText("+" + std::to_string(_currentEarned * _currentFactor));
    if (LevelCoins != nullptr) LevelCoins->SetText("+" + std::to_string(_currentEarned));
}

void ControllerFinish::PickZone() {
    const std::optional<size_t> zone = AngleRange::Find(settings.zones, _currentRotation);
    // Outside every zone the last multiplier and colours stay.
    if (!zone) return;
    _currentFactor = settings.zones[*zone].factor;
    for (size_t i = 0; i < Values.size(); ++i) {
        // Labels and zones are matched by index, so both must be in the same order.
        if (Values[i] != nullptr)
            Values[i]->SetColor(i == *zone ? settings.ColorPrizer : engine::Colors::White);
    }
}

void ControllerFinish::WatchAdsWin() {
    Pay(_currentFactor * _currentEarned);
}

void ControllerFinish::NoThanksWin() {
    Pay(_currentEarned);
}

void ControllerFinish::Pay(int coins) {
    AddToSaved(*_settings, SaveKeys::Cash, coins);
    // The win canvas's own active flag decides whether the level rises, and both values are stored
    // before the scene reloads.
    if (ShowCanvasWin != nullptr && ShowCanvasWin->ActiveSelf())
        AddToSaved(*_settings, SaveKeys::Level, 1);
    _scenes->ReloadActive();
}
