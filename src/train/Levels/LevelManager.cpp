/*
 * Turns a saved count of wins into the level this scene plays. At start the count is read, wrapped
 * over the list, and the chosen level's location is handed to the track generator before
 * OnLevelLoaded goes out. A victory only raises and saves the count, so the loaded level stays
 * current until Load runs again.
 */
#include "train/Levels/LevelManager.h"

#include "engine/core/Container.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelGeneration.h"

namespace Scripts::Levels {

void LevelManager::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _levelGeneration = &container.Resolve<LevelGeneration>();
}

void LevelManager::Started() {
    GetTime().SetTargetFrameRate(60);
    Load();
    _gameStateManager->Victory.Subscribe(*this, [this] { IncreaseLevel(); });
}

void LevelManager::RestartForce(engine::SceneManager& scenes) {
    scenes.ReloadActiveAsync();
}

void LevelManager::Load() {
    _levelNumber = _settings->GetInt(SaveKey, 0);
    if (_levelNumber < 0) {
        // Only an edited store holds this; the count never goes down in play.
        engine::Log::Error("saved level count {} is negative; starting from the first level",
                           _levelNumber);
        _levelNumber = 0;
    }
    LoadLevel();
}

void LevelManager::LoadLevel() {
    // With 3 levels and 7 wins, 7 % 3 = 1 picks the second entry, whose index becomes 2. The list
    // must hold a level, as a remainder by zero is undefined.
    const auto i = static_cast<size_t>(_levelNumber) % settings.levels.size();
    _currentLevel = settings.levels[i].get();
    _currentLevel->index = static_cast<std::int32_t>(i) + 1;
    _levelGeneration->SetLocation(_currentLevel->LevelLocation());
    OnLevelLoaded.Raise(*_currentLevel);
}

void LevelManager::IncreaseLevel() {
    ++_levelNumber;
    Save();
}

void LevelManager::Save() {
    _settings->SetInt(SaveKey, _levelNumber);
}

}  // namespace Scripts::Levels
