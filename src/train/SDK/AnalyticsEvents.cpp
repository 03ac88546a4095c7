/*
 * Turns the level's state events into analytics reports. The start of an attack takes a snapshot
 * of the level's number, name and loop and raises a stored count of levels started; victory or
 * failure then reports the same snapshot with the result, time and progress added. Both paths end
 * in one method that builds the JSON text. The finish relies on fields the start has set, so a
 * start must come before each finish.
 */
#include "train/SDK/AnalyticsEvents.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/Analytics.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelManager.h"
#include "train/Units/ZombieManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Scripts::SDK {

namespace {

using Parameters = nlohmann::ordered_json;

// The numeric parameters go out as JSON strings, not JSON numbers.
std::string Text(std::int32_t value) { return std::to_string(value); }

}  // namespace

void AnalyticsEvents::Inject(engine::Container& container) {
    _analytics = &container.Resolve<engine::Analytics>();
    _settings = &container.Resolve<engine::SettingsStore>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _levelManager = &container.Resolve<Levels::LevelManager>();
    _zombieManager = &container.Resolve<Units::ZombieManager>();
}

void AnalyticsEvents::Started() {
    // The stored count must be in place before a start can raise it; otherwise the first save
    // would overwrite it with 1.
    Load();
    _gameStateManager->AttackStarted.Subscribe(*this, [this] { LevelStartEvent(); });
    _gameStateManager->Victory.Subscribe(*this, [this] { LevelFinishEvent("win"); });
    _gameStateManager->Fail.Subscribe(*this, [this] { LevelFinishEvent("lose"); });
}

void AnalyticsEvents::LevelStartEvent() {
    // Holds the starting time in whole seconds until the finish replaces it with the duration.
    _playTime = static_cast<std::int32_t>(GetTime().GameTime());
    _levelNumber = _levelManager->LevelNumber();
    const std::int32_t position = _levelManager->CurrentLevel();
    _levelName = "level_" + Text(position);
    // Divided by the list position, not the list length: the loop number the service has
    // always been sent. A position below 1 only exists before a level is loaded.
    _levelLoop = _levelNumber / std::max(position, 1) + 1;
    // Raised before the report, so a stored count of 4 makes this level's start and finish both
    // send 5. A level that is never finished counts too.
    IncreaseLevelCount();
    Report("level_start", {});
}

void AnalyticsEvents::LevelFinishEvent(const char* levelResult) {
    // With a start at 12.9 stored as 12 and a finish at 75.2, the difference 63.2 is truncated to
    // 63. From here the field holds a duration, no longer a point in time.
    _playTime = static_cast<std::int32_t>(GetTime().GameTime() - _playTime);
    const float progress = _zombieManager->Progress() * 100.0f;
    // Progress is cut to a whole percentage: 0.756 is sent as "75".
    Report("level_finish", {levelResult, Text(_playTime), Text(static_cast<std::int32_t>(progress))});
}

void AnalyticsEvents::Report(const char* eventName, const Finish& finish) {
    // The ordered JSON type keeps the keys in the order they are inserted below.
    Parameters parameters;
    parameters["level_number"] = Text(_levelNumber);
    parameters["level_name"] = _levelName;
    parameters["level_count"] = Text(_levelCount);
    parameters["level_loop"] = Text(_levelLoop);
    parameters["level_random"] = "0";
    parameters["level_type"] = "normal";
    // An empty result marks the start event, which passes `{}`, and leaves out the four finish
    // keys.
    if (!finish.result.empty()) {
        parameters["result"] = finish.result;
        parameters["time"] = finish.time;
        parameters["progress"] = finish.progress;
        parameters["continue"] = "0";
    }
    _analytics->Report(eventName, parameters.dump());
    _analytics->Flush();
}

void AnalyticsEvents::IncreaseLevelCount() {
    ++_levelCount;
    Save();
}

void AnalyticsEvents::Load() { _levelCount = _settings->GetInt(LevelCountKey, 0); }

void AnalyticsEvents::Save() { _settings->SetInt(LevelCountKey, _levelCount); }

}  // namespace Scripts::SDK
