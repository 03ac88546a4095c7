#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class SettingsStore;
class Template;
class Transform;
}  // namespace engine

class Melee2Controller;

// The run's shared flags and the two health pools. The hero, the followers, the enemies and the
// finish screen read and write these public fields directly: they are the rules' own meeting
// point. It also sounds every button and spawns extra followers for the battle panels.
class BooleanManager final : public engine::Component {
public:
    bool GameStart = false;
    bool GameFinish = false;
    bool GameSettings = false;
    bool GameSpin = false;
    engine::Image* BarOur = nullptr;
    engine::Image* BarEnemy = nullptr;
    const engine::Template* WeaponCharacter = nullptr;
    const engine::Template* NormalCharacter = nullptr;
    engine::Transform* SpawnPosition = nullptr;
    float TotalEnemys = 0.0f;
    float TotalPlayers = 0.0f;
    float CurrentHealthEnemys = 0.0f;
    float CurrentHealthPlayers = 0.0f;
    bool SearchWork = true;

    // Bound to the battle panels' buttons.
    void SpawnNormal();
    void SpawnWeapons();

protected:
    // Before set-up: takes the settings store for the saved level.
    void Inject(engine::Container& container) override;
    // When first enabled: every button of the scene plays the click sound.
    void Started() override;
    // Every frame: the totals once at the castle, then the bars.
    void Step() override;

private:
    void TakeTotals();
    Melee2Controller* Spawn(const engine::Template* from);

    engine::SettingsStore* _settings = nullptr;
};
