/*
 * Turns battle events into HUD changes. A health change starts a fresh fill of the bar, a loaded
 * level rewrites the two numbers, and the start of an attack shows the distance label and places
 * the marker. The handlers use the managers that Inject resolves, so injection has to come before
 * Created.
 */
#include "train/UI/Displays/ProgressDisplay.h"

#include "engine/core/Container.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelManager.h"
#include "train/UI/Windows/WindowsManager.h"
#include "train/Units/ZombieManager.h"

#include <string>

namespace Scripts::UI::Displays {

void ProgressDisplay::Inject(engine::Container& container) {
    _zombieManager = &container.Resolve<Units::ZombieManager>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _levelManager = &container.Resolve<Levels::LevelManager>();
}

void ProgressDisplay::Created() {
    _zombieManager->OnHpChanged.Subscribe(*this, [this] { DisplayHp(); });
    _gameStateManager->PrepareToBattle.Subscribe(*this, [this] { EnableDistanceObject(false); });
    // Later health changes move the bar but leave the marker where this handler put it.
    _gameStateManager->AttackStarted.Subscribe(*this, [this] {
        EnableDistanceObject(true);
        UpdateBossPosition();
    });
    _levelManager->OnLevelLoaded.Subscribe(
        *this, [this](const Levels::Level& level) { UpdateLevelText(level); });
}

void ProgressDisplay::Started() {
    DisplayHp();
}

// A new share replaces the running tween, which would otherwise pull the other way.
void ProgressDisplay::DisplayHp() {
    if (engine::Tween* running = _tween.Get()) running->Kill();
    engine::Slider& slider = *links.progressSlider;
    const float share = _zombieManager->Progress();
    // The lambdas capture the slider object, not the local name, so they stay usable after this
    // call returns.
    engine::Tween& fill = Tweens().To<float>(
        Life(), [&slider] { return slider.Value(); }, [&slider](float v) { slider.SetValue(v); },
        share, BarSpeed);
    // Makes BarSpeed a rate instead of a duration: from 0.2 to 0.5 the bar takes 3 seconds.
    fill.SetSpeedBased();
    _tween = engine::Handle<engine::Tween>(fill);
}

void ProgressDisplay::EnableDistanceObject(bool isEnabled) {
    Windows::WindowsManager::CanvasGroupSwap(*links.distanceTextObject, isEnabled);
}

void ProgressDisplay::UpdateLevelText(const Levels::Level& level) {
    links.currentLevelText->SetText(std::to_string(level.index));
    links.nextLevelText->SetText(std::to_string(level.index + 1));
}

void ProgressDisplay::UpdateBossPosition() {
    engine::UiRect& marker = *links.bossPointer;
    const float barWidth =
        links.rightPosition->AnchoredPosition().x - links.leftPosition->AnchoredPosition().x;
    // Half the marker's width plus the share of the bar: a 40-wide marker on a 400-wide bar at
    // share 0.75 gets x = 20 + 300 = 320.
    const float x = marker.Size().x * 0.5f +
                    barWidth * _zombieManager->ShareOfWholeHp(_zombieManager->HpToLastWave());
    marker.SetAnchoredPosition({x, marker.AnchoredPosition().y});
}

}  // namespace Scripts::UI::Displays
