#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/Levels/Level.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class SceneManager;
class SettingsStore;
}  // namespace engine

namespace Scripts::Game_States {
class GameStateManager;
}

namespace Scripts::Levels {

class LevelGeneration;

// Knows how many levels were won, picks this scene's level from the list, and raises the count
// on victory. The list repeats once every level was won.
class LevelManager final : public engine::Component {
public:
    static constexpr const char* SaveKey = "Level";

    struct Settings {
        std::vector<std::shared_ptr<Level>> levels;  // at least one
    };

    explicit LevelManager(Settings settings) : settings(std::move(settings)) {}

    const Settings settings;

    engine::Event<LevelManager, const Level&> OnLevelLoaded;

    std::int32_t LevelNumber() const { return _levelNumber; }
    // The level's 1-based position in the list: the number the game shows.
    std::int32_t CurrentLevel() const { return _currentLevel ? _currentLevel->index : 0; }
    const Level* LoadedLevel() const { return _currentLevel; }

    // Reloads the scene asynchronously; only the settings store carries over.
    static void RestartForce(engine::SceneManager& scenes);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    void Load();
    void LoadLevel();
    void IncreaseLevel();
    void Save();

    engine::SettingsStore* _settings = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    LevelGeneration* _levelGeneration = nullptr;
    std::int32_t _levelNumber = 0;
    Level* _currentLevel = nullptr;
};

}  // namespace Scripts::Levels
