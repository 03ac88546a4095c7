/*
 * Counts the taps that are still in effect and turns that count into a speed factor. The last wave
 * opens tapping, and victory or failure closes it. A press starts a routine of its own that adds
 * one to the count and takes it back later, so overlapping taps expire separately; listeners hear
 * of both changes.
 */
#include "train/Weapons/SpeedUpLogic.h"

#include "engine/core/Container.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Units/ZombieManager.h"
#include "train/VibrationManager.h"

#include <algorithm>

namespace Scripts::Weapons {

void SpeedUpLogic::Inject(engine::Container& container) {
    _input = &container.Resolve<engine::Input>();
    _zombieManager = &container.Resolve<Units::ZombieManager>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _vibrationManager = &container.Resolve<VibrationManager>();
}

void SpeedUpLogic::Started() {
    if (links.notification) links.notification->SetActive(false);
    _zombieManager->LastWaveStarted.Subscribe(*this, [this] { EnableTaps(true); });
    _gameStateManager->Victory.Subscribe(*this, [this] { EnableTaps(false); });
    _gameStateManager->Fail.Subscribe(*this, [this] { EnableTaps(false); });
}

void SpeedUpLogic::Step() {
    if (_isEnabled && _input->PointerDownThisFrame()) StartRoutine(AddTap());
}

// With 10 taps to the maximum, 4 taps give 0.4, and 15 are held at 1.
float SpeedUpLogic::EffectPower() const {
    const float share =
        static_cast<float>(_tapsCount) / static_cast<float>(settings.tapsToMaxSpeedUp);
    return std::clamp(share, 0.0f, 1.0f);
}

// At a maximum of 2, a power of 0.4 gives 1.4; no taps give 1, which leaves cooldowns unchanged.
float SpeedUpLogic::CoolDownSpeedUp() const {
    return (settings.maxSpeedUp - 1.0f) * EffectPower() + 1.0f;
}

void SpeedUpLogic::EnableTaps(bool isEnabled) {
    _isEnabled = isEnabled;
    if (links.notification) links.notification->SetActive(isEnabled);
}

// Disabling taps leaves running routines alone: the count still falls back to 0.
engine::Routine SpeedUpLogic::AddTap() {
    _vibrationManager->Haptic(engine::HapticPreset::LightImpact);
    ChangeCount(+1);
    // Real seconds, so a change of the game's time scale does not stretch or shorten a tap.
    co_await engine::WaitRealSeconds{settings.effectDuration};
    ChangeCount(-1);
}

void SpeedUpLogic::ChangeCount(std::int32_t delta) {
    _tapsCount += delta;
    OnTapCountChanged.Raise();
}

}  // namespace Scripts::Weapons
