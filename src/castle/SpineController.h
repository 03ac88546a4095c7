#pragma once

#include "castle/AngleRange.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class SettingsStore;
class Text;
}  // namespace engine

// The prize wheel of the spin panel: a spin turns it for a while and pays the sector it stops
// at, coins or a sound; a paid-for spin starts a countdown, kept in the settings store, before
// the next one. The button's label shows "FREE" or the time left.
class SpineController final : public engine::Component {
public:
    static constexpr int SectorCount = 7;
    static constexpr float SpinSeconds = 5.0f;
    static constexpr float CountdownSeconds =
        300.0f;  // what Spine writes; set-up reads back the store
    static constexpr float FirstSpinMinSeconds = 1.0f;
    static constexpr float FirstSpinMaxSeconds = 10.0f;

    // Coins for a coin sector, none for an item sector, whose prize object's name is logged.
    struct Sector {
        AngleRange range;
        int coins = 0;
        std::string item;
    };
    struct Settings {
        float SpeedMovement = 5.0f;   // top turn per frame in degrees
        std::vector<Sector> sectors;  // SectorCount, from 0 degrees up
    };

    explicit SpineController(const Settings& settings) : settings(settings) {}

    const Settings settings;

    engine::SceneObject* CircleSpine = nullptr;
    engine::Text* ButtonFreeIn = nullptr;
    std::vector<engine::SceneObject*> ListPrize;  // one per sector

    // Bound to the spin button: starts a spin when one is allowed and starts the countdown.
    void Spine();
    // Bound to the free-spin button: starts a spin whatever the countdown says.
    void SpineFree();

    bool StartSpine() const { return _startSpine; }
    bool SpineAutorizated() const { return _spineAutorizated; }
    float SpeedSpine() const { return _speedSpine; }
    float TimeSpining() const { return _timeSpining; }
    float RotationMovements() const { return _rotationMovements; }
    float TotalTime() const { return _totalTime; }
    float CurrentTime() const { return _currentTime; }
    const std::string& TimerText() const { return _timerText; }

    // "mm:ss" of whole minutes and seconds.
    static std::string TimerTextOf(float seconds);

protected:
    // Before set-up: the settings store.
    void Inject(engine::Container& container) override;
    // When the panel first shows: the countdown's length from the store.
    void Created() override;
    // When first enabled: the first launch makes the first spin free.
    void Started() override;
    // Every frame while the panel shows: the spin, then the countdown's state.
    void Step() override;

private:
    void StartTurning();
    void SpinStep();
    void PayPrize(float degrees);
    engine::Routine Countdown();
    void RefreshTimer() { _timerText = TimerTextOf(_currentTime); }

    engine::SettingsStore* _settings = nullptr;
    bool _startSpine = false;
    bool _stopSpine = false;
    bool _getCash = true;
    bool _spineAutorizated = true;
    bool _startCourotine = true;
    float _speedSpine = 0.0f;
    float _factorSpine = 1.0f;
    float _timeSpining = SpinSeconds;
    float _rotationMovements = 0.0f;
    std::string _timerText;
    float _totalTime = CountdownSeconds;
    float _currentTime = 0.0f;
};
