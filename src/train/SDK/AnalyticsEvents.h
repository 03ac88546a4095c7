#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Analytics;
class SettingsStore;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class LevelManager;
}
namespace Scripts::Units {
class ZombieManager;
}

namespace Scripts::SDK {

// Reports the start and the end of every level to the analytics service, and counts the levels
// started over all runs.
class AnalyticsEvents final : public engine::Component {
public:
    static constexpr const char* LevelCountKey = "LevelCountKey";

protected:
    void Inject(engine::Container& container) override;
    // Once, before the first frame's steps: loads the count and follows the level's states.
    void Started() override;

private:
    void LevelStartEvent();
    void LevelFinishEvent(const char* levelResult);
    void IncreaseLevelCount();
    void Load();
    void Save();
    // What only the finish event reports; empty for the start event.
    struct Finish {
        std::string result;
        std::string time;
        std::string progress;
    };
    // Builds the parameter text, reports the event and sends the buffer at once.
    void Report(const char* eventName, const Finish& finish);

    engine::Analytics* _analytics = nullptr;
    engine::SettingsStore* _settings = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Levels::LevelManager* _levelManager = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    std::int32_t _playTime = 0;
    std::int32_t _levelNumber = 0;
    std::string _levelName;
    std::int32_t _levelCount = 0;
    std::int32_t _levelLoop = 0;
};

}  // namespace Scripts::SDK
