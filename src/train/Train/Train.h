#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/Interface/IAlive.h"

namespace engine {
class Transform;
}

namespace Scripts::Game_States {
class GameStateManager;
}

namespace Scripts::Levels {
class Chunk;
}
namespace Scripts::Slot_Logic {
class SlotManager;
}
namespace Scripts::Weapons {
class SpeedUpLogic;
class WeaponManager;
}  // namespace Scripts::Weapons

namespace Scripts::Train {

class ChunkMovement;

// The player's train: rides the track, slowly while preparing and fast in battle, reports the
// distance during the battle, and fails the level when its health runs out.
class Train final : public engine::Component, public Interface::IAlive {
public:
    static constexpr float RollDelay = 0.1f;  // seconds of game time before the train rolls

    struct Settings {
        float health{};            // without turrets
        float speedForDistance{};  // metres of shown distance per second of battle
        float menuSpeed{};         // track speed while preparing
        float gameSpeed{};         // track speed in battle
        float speedUp = 2.0f;      // battle speed factor at full tap speed-up
    };
    struct Links {
        engine::Transform* climbingHeight = nullptr;
    };

    Train(const Settings& settings, const Links& links) : settings(settings), links(links) {}

    const Settings settings;
    const Links links;

    engine::Event<Train> HpChanged;
    engine::Event<Train, float> DistanceChanged;

    bool IsDead() const override { return _isDead; }
    void GetDamage(std::int32_t damageAmount) override;
    void Die() override;

    float MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    float TrainSpeed() const;
    engine::Transform* ClimbingHeight() const { return links.climbingHeight; }
    void InitMotion(Levels::Chunk& firstChunk);

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;
    void Step() override;

private:
    void UpdateMaxHealth();
    void SpeedUp();
    engine::Routine StartRolling();

    ChunkMovement* _chunkMovement = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Slot_Logic::SlotManager* _slotManager = nullptr;
    Weapons::WeaponManager* _weaponManager = nullptr;
    Weapons::SpeedUpLogic* _speedUpLogic = nullptr;
    float _startPlayTime = 0.0f;
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    bool _isDead = false;
};

}  // namespace Scripts::Train
