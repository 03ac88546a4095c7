#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Weapons {
class SpeedUpLogic;
}

// The battle's speed lines: running from the start of the battle, thicker with the tap
// speed-up, stopped by a failure (a victory leaves them running).
class SpeedLineSettings final : public engine::Component {
public:
    struct Settings {
        float maxMultiplier = 1.7f;  // emission factor at full speed-up, from 1 to 10
    };

    explicit SpeedLineSettings(const Settings& settings) : settings(settings) {}

    const Settings settings;

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;

private:
    void SetEmission();

    engine::ParticleSystem* _lines = nullptr;
    float _startMultiplier = 1.0f;
    Scripts::Game_States::GameStateManager* _gameStateManager = nullptr;
    Scripts::Weapons::SpeedUpLogic* _speedUpLogic = nullptr;
};
