/*
 * Picks one level's road and enemy group from the saved level number and switches both on at the
 * start.
 */
#include "castle/TagsManager.h"

#include "castle/SaveKeys.h"
#include "engine/core/Container.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"

void TagsManager::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

int TagsManager::CurrentIndex() const {
    const int count = static_cast<int>(ListLevels.size());
    if (count == 0) return 0;
    const int saved = _settings->GetInt(SaveKeys::Level, 0);
    // With three levels a saved 4 gives 1; a negative number gives 0.
    return saved < 0 ? 0 : saved % count;
}

engine::SceneObject* TagsManager::CurrentLevelRoot() const {
    if (ListLevels.empty()) return nullptr;
    return ListLevels[static_cast<size_t>(CurrentIndex())];
}

void TagsManager::Started() {
    const auto index = static_cast<size_t>(CurrentIndex());
    // Each list has its own check, as they may differ in length or be empty.
    if (index < ListLevels.size()) ListLevels[index]->SetActive(true);
    if (index < ListEnemyLevels.size()) ListEnemyLevels[index]->SetActive(true);
}
