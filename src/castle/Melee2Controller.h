#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
class CapsuleCollider;
class Input;
class NavMeshAgent;
class ParticleSystem;
class Template;
class Transform;
}  // namespace engine

class BooleanManager;
class CastleController;
class GameManager;
class SpiderEnemy;

// A follower: waits on the road, runs in the hero's formation, claims a stand position at the
// castle, can be dragged to a grid cell or merged into another follower, and fights. Its kind
// flags choose its fight blocks: normal, weapon (shoots) and hammer.
class Melee2Controller final : public engine::Component {
public:
    struct Settings {
        int CurrentHealth = 100;
        float ShootSpeed = 10.0f;
        float ShootTime = 1.0f;
        int PositionHammer = 18;
        bool MeleeNormal = false;
        bool MeleeHammer = false;
        bool MeleeWeapon = false;
        bool IsWaiting = false;
    };

    enum class Kind { Normal, Weapon };

    static constexpr engine::Color Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float MergeHeight = 1.0f;
    static constexpr int MergeCost = 100;

    explicit Melee2Controller(const Settings& settings) : settings(settings) {}

    const Settings settings;
    engine::SceneObject* HealthBar = nullptr;
    engine::SceneObject* Hammer = nullptr;
    const engine::Template* Bullet = nullptr;
    engine::Transform* ShootPoint = nullptr;
    engine::Animator* ControllerAnimation = nullptr;
    engine::ParticleSystem* ChangedBody = nullptr;
    engine::ParticleSystem* BodySlap = nullptr;
    std::vector<engine::ParticleSystem*> ListParticles;

    // Spawned from a battle panel: already at the castle, of one kind only. Before Started.
    void BecomeSpawned(Kind kind);
    // Touched by the hero on the road: takes its offset and its turn, and runs along.
    void JoinFormation(const engine::Transform& hero);
    // The placement input holds it, and lets every follower go when the pointer is up.
    void PickUp() { _takeItUp = true; }
    void PutDown() { _takeItUp = false; }
    // GameManager.StartFight: followers at their places join with their health bars shown.
    void EnterFight();

    void LoseHealth(int amount) { _currentHealth -= amount; }
    void ColorParticles(engine::Color color);
    void PlayBodySlap();

    int CurrentHealth() const { return _currentHealth; }
    bool ArrivedAtCastle() const { return _arrivedAtCastle; }
    bool StartFight() const { return _startFight; }
    bool VerifiedCharacter() const { return _verifiedCharacter; }
    bool TakeItUp() const { return _takeItUp; }
    bool IsHammer() const { return _meleeHammer; }
    bool IsWeapon() const { return _meleeWeapon; }
    // Reached its stand position (the rules' ArrivedAtPosition is cleared on arrival).
    bool StandsAtPlace() const { return !_arrivedAtPosition; }
    glm::vec3 ContactVector() const { return _contactVector; }
    int CurrentPositionMoveTo() const { return _currentPositionMoveTo; }
    float ShootTime() const { return _shootTime; }
    engine::SceneObject* SavedNew() const { return _savedNew.Get(); }
    engine::SceneObject* OldObject() const { return _oldObject.Get(); }

protected:
    // At creation: the managers, the castle and the own parts.
    void Created() override;
    // When first enabled: spawned, hammer and waiting followers are at the castle already.
    void Started() override;
    // Every frame: death, the castle step before the fight, the fight step in it.
    void Step() override;
    // Obstacles, enemies, keys, the castle entrance, grid cells and merges.
    void TriggerEntered(engine::Collider& other) override;
    // Grid cells under a held follower, and staying hits on enemies.
    void TriggerStayed(engine::Collider& other) override;
    // Leaving a grid cell while held.
    void TriggerLeft(engine::Collider& other) override;

private:
    void CastleStep();
    void FirstCastleStep();
    void ReleaseStep();
    void WalkToDrop();
    bool WalkTo(glm::vec3 place);
    void FightStep();
    void FightBlock(bool weapon);
    void Shoot();
    void HitEnemy(SpiderEnemy& enemy, bool staying);
    void Merge(Melee2Controller& other);
    void EnterCell(engine::SceneObject& cell);
    void StayInCell(engine::SceneObject& cell);
    void LeaveCell(engine::SceneObject& cell);
    bool HammerShownOrAbsent() const;
    engine::Routine StrikeRoutine();
    engine::Routine RecoveryRoutine();

    BooleanManager* _managerBool = nullptr;
    GameManager* _gameManager = nullptr;
    CastleController* _castle = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::CapsuleCollider* _capsule = nullptr;
    engine::Input* _input = nullptr;

    glm::vec3 _contactVector{0.0f};
    int _currentPositionMoveTo = 0;
    int _currentHealth = 0;
    int _replaySpawn = 1;
    float _shootTime = 0.0f;
    bool _meleeNormal = false;
    bool _meleeHammer = false;
    bool _meleeWeapon = false;
    bool _isWaiting = false;
    bool _arrivedAtCastle = false;
    bool _choosePlace = true;
    bool _arrivedAtPosition = true;
    bool _takeItUp = false;
    bool _firstPlace = true;
    bool _fixDown = true;
    bool _stopChecking = true;
    bool _stopWalking = true;
    bool _startFloating = true;
    bool _isWalking = true;
    bool _verifiedCharacter = false;
    bool _startFight = false;
    bool _startRuning = true;
    bool _hited = true;
    bool _youWin = true;
    bool _instantiate = false;
    engine::Handle<engine::SceneObject> _oldObject;
    engine::Handle<engine::SceneObject> _newObject;
    engine::Handle<engine::SceneObject> _savedNew;
    engine::Handle<SpiderEnemy> _selectedEnemy;
};
