#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "train/Interface/IAlive.h"
#include "train/Units/AttackingObject.h"
#include "train/Units/UnitState.h"
#include "train/Units/ZombieType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class ObjectPool;
class SceneObject;
class SkinnedMeshView;
class Transform;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class ChunkPath;
class LevelManager;
}  // namespace Scripts::Levels
namespace Scripts {
class CoinsAnimation;
}
namespace Scripts::Train {
class ChunkMovement;
class Train;
}  // namespace Scripts::Train

namespace Scripts::Units {

class RagdollController;
class ZombieAnimationManager;

// One enemy: runs along the track after the train, boards it on contact and hits it until shot
// dead or until the train is destroyed, then climbs onto the roof. Dies as a ragdoll and is
// removed 10 seconds later.
class Zombie final : public AttackingObject, public Interface::IAlive {
    // First, near the attack timer that every fixed step reads: what every frame's step reads.
    UnitState _currentState = UnitState::Idle;
    bool _isDead = false;

public:
    static constexpr float DamageAnimationDuration = 0.15f;
    static constexpr float RemoveDelay = 10.0f;
    static constexpr float RoofRun = 10.0f;  // units run along the roof after the climb

    struct Settings {
        float hpPerLevel = 0.0f;
        float dmgPerLevel = 0.0f;
        ZombieType zombieType = ZombieType::Usual;
        engine::Color damageColor{1.0f, 0.2f, 0.2f, 1.0f};
        std::string damageText;  // pool of the floating damage numbers
        float climbDuration = 0.7f;
        float speedOnTrain = 3.0f;
    };
    struct Links {
        engine::Transform* shootPoint = nullptr;
        engine::SceneObject* dustObject = nullptr;
    };

    Zombie(const AttackingObject::Settings& base, const Settings& settings, Links links);

    engine::Event<Zombie, std::int32_t> GetDamageEvent;  // the hit points actually removed
    engine::Event<Zombie, Zombie&> DeadEvent;

    bool IsDead() const override { return _isDead; }
    void GetDamage(std::int32_t damagePoint) override;
    void Die() override;

    engine::Transform& ShootPoint() const { return *links.shootPoint; }
    ZombieType GetZombieType() const { return settings.zombieType; }
    UnitState CurrentState() const { return _currentState; }
    // The template's hit points at a level number: truncated toward zero.
    std::int32_t StartHp(std::int32_t currentLevel) const;
    static std::int32_t StartHp(const AttackingObject::Settings& base, const Settings& settings,
                                std::int32_t currentLevel);

    // firstChunk as the group's mover knows it (Levels::Chunk::Path).
    void Init(std::shared_ptr<const Levels::ChunkPath> firstChunk, float deltaX,
              float speedMultiplier);
    void ChangeState(UnitState newState);
    // Called by the hit event of the "Attack" clip, once per attack animation.
    void Attack();

    const Settings settings;

    const Links links;

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;
    // Every frame: the attack loop.
    void Step() override;
    // Boards the train that it touches.
    void TriggerEntered(engine::Collider& other) override;

private:
    engine::Routine Climb();
    void Flash();

    ZombieAnimationManager* _animationManager = nullptr;
    Train::ChunkMovement* _chunkMovement = nullptr;
    RagdollController* _ragdollController = nullptr;
    engine::ObjectPool* _pool = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Levels::LevelManager* _levelManager = nullptr;
    Train::Train* _train = nullptr;
    CoinsAnimation* _coinsAnimation = nullptr;
    engine::SkinnedMeshView* _body = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<engine::Handle<engine::Tween>> _damageTweens;
};

}  // namespace Scripts::Units
