/*
 * Runs the prize wheel and the wait before its next spin. Step moves the wheel through SpinStep,
 * which ends in PayPrize, and then acts on the stored SpineDone: 1 allows a spin, 0 shows and
 * saves the time left. Spine writes the 0, and the Countdown routine writes the 1 back when
 * _currentTime runs out. The store must be injected before Created, which reads the starting time
 * from it.
 */
#include "castle/SpineController.h"

#include "castle/CastleLookups.h"
#include "castle/SaveKeys.h"
#include "castle/SavedCounter.h"
#include "castle/SceneContract.h"
#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr std::string_view Done = "Done";
constexpr float SpeedRampPerSecond = 10.0f;  // of SpeedMovement
// Far beyond any countdown the game writes; a larger stored value is not ours.
constexpr float MaxStoredSeconds = 1.0e6f;

}  // namespace

void SpineController::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void SpineController::Created() {
    _totalTime = _settings->GetFloat(SaveKeys::CurrentTime, 0.0f);
    if (_totalTime < 0.0f || _totalTime > MaxStoredSeconds) {
        engine::Log::Error("stored {} of {} is outside 0 to {} seconds; the countdown reads 0",
                           SaveKeys::CurrentTime, _totalTime, MaxStoredSeconds);
        _totalTime = 0.0f;
    }
}

void SpineController::Started() {
    // Only emptiness is tested, so the mark could be any text that is not empty.
    if (_settings->GetString(SaveKeys::FirstSpine).empty()) {
        _settings->SetInt(SaveKeys::SpineDone, 1);
        _settings->SetString(SaveKeys::FirstSpine, Done);
    }
}

void SpineController::Step() {
    SpinStep();
    switch (_settings->GetInt(SaveKeys::SpineDone, 0)) {
        case 1:
            if (ButtonFreeIn != nullptr) ButtonFreeIn->SetText("FREE");
            _spineAutorizated = true;
            break;
        case 0:
            // Once per component: the first Step that finds a 0 takes up the time Created read.
            // Saving _currentTime every frame below is what lets a panel set up later, with 120
            // seconds left, go on from 120.
            if (_startCourotine) {
                _currentTime = _totalTime;
                RefreshTimer();
                StartRoutine(Countdown());
                _startCourotine = false;
            }
            if (ButtonFreeIn != nullptr) ButtonFreeIn->SetText("FREE IN " + _timerText);
            _settings->SetFloat(SaveKeys::CurrentTime, _currentTime);
            _spineAutorizated = false;
            break;
        default:
            break;
    }
}

void SpineController::Spine() {
    if (!_spineAutorizated) return;
    StartTurning();
    _settings->SetInt(SaveKeys::SpineDone, 0);
    _settings->SetFloat(SaveKeys::CurrentTime, CountdownSeconds);
    // Cleared here too, so a second press before the next Step is ignored.
    _spineAutorizated = false;
}

void SpineController::SpineFree() {
    StartTurning();
}

// Called during a spin, this starts the time and the ramp again; the wheel still pays once, as
// _getCash is a flag and not a count.
void SpineController::StartTurning() {
    CastleLookups::PlaySound(GetScene(), SceneContract::SpineSound);
    _startSpine = true;
    _speedSpine = 0.0f;
    _factorSpine = 1.0f;
    _timeSpining = SpinSeconds;
    _getCash = true;
}

void SpineController::SpinStep() {
    if (_startSpine && !_stopSpine) {
        // Only the first spin of this wheel's life: later ones keep the 5 seconds they set.
        _timeSpining = engine::Random::Range(FirstSpinMinSeconds, FirstSpinMaxSeconds);
        _stopSpine = true;
        return;
    }
    if (_startSpine && _timeSpining > 0.0f) {
        const float dt = GetTime().DeltaTime();
        _timeSpining -= dt;
        // With the default 5 and frames of 0.02 seconds each frame adds 1, so the top is reached
        // in about five frames.
        if (_speedSpine < settings.SpeedMovement)
            _speedSpine += settings.SpeedMovement * dt * SpeedRampPerSecond;
        // A turn per frame, not per second, and no slowing down: the wheel stops at once.
        const float z = CircleSpine != nullptr ? CircleSpine->GetTransform().EulerAngles().z : 0.0f;
        _rotationMovements = z + _speedSpine * _factorSpine;
        if (CircleSpine != nullptr)
            CircleSpine->GetTransform().SetEulerAngles({0.0f, 0.0f, _rotationMovements});
        return;
    }
    // _getCash is true from the start, so _stopSpine, false until the first spin, keeps the wheel
    // from paying before it has turned.
    if (_stopSpine && _getCash) {
        PayPrize(_rotationMovements);
        _startSpine = false;
        _getCash = false;
    }
}

// The angle is the one read back plus the last turn, so it may reach 360: then nothing is paid.
void SpineController::PayPrize(float degrees) {
    CastleLookups::StopSound(GetScene(), SceneContract::SpineSound);
    _currentTime = _totalTime;
    RefreshTimer();
    StartRoutine(Countdown());
    const std::optional<size_t> sector = AngleRange::Find(settings.sectors, degrees);
    if (!sector) return;
    const Sector& prize = settings.sectors[*sector];
    // A sector without an item pays its coins; one with an item gives a log line and a sound.
    if (prize.item.empty()) {
        AddToSaved(*_settings, SaveKeys::Cash, prize.coins);
        CastleLookups::PlaySound(GetScene(), SceneContract::CoinsAddIt);
        return;
    }
    if (*sector < ListPrize.size() && ListPrize[*sector] != nullptr)
        engine::Log::Info(ListPrize[*sector]->Name());
    CastleLookups::PlaySound(GetScene(), SceneContract::ChessLevelUp);
}

// Every countdown that runs lowers the same time left, so two of them halve the wait.
engine::Routine SpineController::Countdown() {
    // 3 seconds left take three passes; 0 skips the loop and allows the next spin without a wait.
    while (_currentTime > 0.0f) {
        co_await engine::WaitSeconds{1.0f};
        _currentTime -= 1.0f;
        RefreshTimer();
    }
    _settings->SetInt(SaveKeys::SpineDone, 1);
}

std::string SpineController::TimerTextOf(float seconds) {
    // 125.7 seconds give 2 and 5, so "02:05". Minutes are not split into hours: 3600 reads
    // "60:00".
    const auto minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const auto rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, rest);
}
