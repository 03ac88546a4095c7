#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class NavMeshAgent;
class ParticleSystem;
class Template;
class Transform;
}  // namespace engine

class BooleanManager;
class MainCharacterController;
class Melee2Controller;

// An enemy defending the castle. Every kind is named "SpiderEnemy"; its flags choose what it
// does once the fight starts: chase (spider, hammer man), stand and turn (toilet) or throw
// bombs (bomb thrower). It hits whoever touches it, then cools down.
class SpiderEnemy final : public engine::Component {
public:
    struct Settings {
        int CurrentHealth = 100;
        bool IsSpider = false;
        bool IsHammerMan = false;
        bool IsToillet = false;
        bool ToggleArmy = false;
    };

    static constexpr float BombSpeed = 35.0f;
    static constexpr float BombInterval = 2.0f;

    explicit SpiderEnemy(const Settings& settings) : settings(settings) {}

    const Settings settings;
    engine::Animator* _anim = nullptr;
    engine::ParticleSystem* DeadEffect = nullptr;
    const engine::Template* BombTemplate = nullptr;
    engine::Transform* spawnPoint = nullptr;

    // GameManager.StartFight, after the hero.
    void EnterFight() { _startFight = true; }
    void LoseHealth(int amount) { _currentHealth -= amount; }

    int CurrentHealth() const { return _currentHealth; }
    bool StartFight() const { return _startFight; }
    bool Touched() const { return _touched; }
    bool StartShooting() const { return _startShooting; }
    float ManagerTime() const { return _managerTime; }
    engine::SceneObject* MovingArmy() const { return _movingArmy.Get(); }
    engine::SceneObject* CurrentSelcetedObject() const { return _currentSelcetedObject.Get(); }

protected:
    // At creation: the shared flags.
    void Created() override;
    // When first enabled: the own navigation agent.
    void Started() override;
    // Every frame: death, or the fight: choosing, then the kind blocks.
    void Step() override;
    // Hits on the hero and on followers.
    void TriggerEntered(engine::Collider& other) override;
    void TriggerStayed(engine::Collider& other) override;
    // The victim left: the enemy goes back to its kind behaviour.
    void TriggerLeft(engine::Collider& other) override;

private:
    void Die();
    void ChooseTarget();
    void KindBlocks();
    void Chase(glm::vec3 target);
    void ShowHealth();
    void BombStep();
    void Hit(engine::Collider& other, bool staying);
    engine::Routine RemovalRoutine();
    engine::Routine CoolDownRoutine();
    engine::Routine ExplosionRoutine();

    BooleanManager* _managerBool = nullptr;
    engine::NavMeshAgent* _currentAgent = nullptr;
    bool _startFight = false;
    bool _selectCharacter = true;
    bool _startWalking = true;
    bool _startShooting = false;
    bool _touched = true;
    bool _checkDead = true;
    bool _moveForwared = false;
    int _currentHealth = 0;
    float _managerTime = 0.0f;
    engine::Handle<engine::SceneObject> _movingArmy;
    engine::Handle<engine::SceneObject> _currentSelcetedObject;
};
