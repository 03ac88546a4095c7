#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class SettingsStore;
}

// The level roots: one road and one enemy group per level, kept inactive; the saved level's
// pair is activated when the scene starts.
class TagsManager final : public engine::Component {
public:
    std::vector<engine::SceneObject*> ListLevels;
    std::vector<engine::SceneObject*> ListEnemyLevels;

    // The index of the activated pair: the saved level, counted round again from the first
    // level once the player has finished the last one.
    int CurrentIndex() const;
    // The activated road root; null without levels.
    engine::SceneObject* CurrentLevelRoot() const;

protected:
    // Before set-up: takes the settings store.
    void Inject(engine::Container& container) override;
    // When first enabled: activates the saved level's road and enemies.
    void Started() override;

private:
    engine::SettingsStore* _settings = nullptr;
};
