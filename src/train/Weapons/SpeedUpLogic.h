#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <cstdint>

namespace engine {
class Input;
class SceneObject;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Units {
class ZombieManager;
}
namespace Scripts {
class VibrationManager;
}

namespace Scripts::Weapons {

// The tap speed-up of the last wave: every tap counts for a while, and the taps counting now
// make the turrets, the train and the zombies faster, up to a saturation.
class SpeedUpLogic final : public engine::Component {
public:
    struct Settings {
        std::int32_t tapsToMaxSpeedUp = 10;
        float maxSpeedUp = 2.0f;
        float effectDuration = 3.0f;  // seconds of real time one tap counts
    };
    struct Links {
        engine::SceneObject* notification = nullptr;  // shown while taps are accepted
    };

    SpeedUpLogic(const Settings& settings, const Links& links) : settings(settings), links(links) {}

    const Settings settings;
    const Links links;

    engine::Event<SpeedUpLogic> OnTapCountChanged;

    float EffectPower() const;
    // The factor weapon cooldowns are divided by.
    float CoolDownSpeedUp() const;
    float EffectDuration() const { return settings.effectDuration; }
    std::int32_t TapsCount() const { return _tapsCount; }
    bool IsEnabled() const { return _isEnabled; }
    void EnableTaps(bool isEnabled);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;
    // Every frame: a pointer press anywhere, UI included, is a tap while taps are accepted.
    void Step() override;

private:
    engine::Routine AddTap();
    void ChangeCount(std::int32_t delta);

    std::int32_t _tapsCount = 0;
    bool _isEnabled = false;
    engine::Input* _input = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    VibrationManager* _vibrationManager = nullptr;
};

}  // namespace Scripts::Weapons
