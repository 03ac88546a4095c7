#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class Input;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace engine

class BooleanManager;
class CastleController;
class GameManager;
class ManagerPlayerEvents;
class Melee2Controller;
class SpiderEnemy;

// The hero: runs the road steered by dragging, collects followers into its formation, dies on
// obstacles, picks up keys, walks to its stand position at the castle, serves as the input hub
// for placing followers, and fights like a follower.
class MainCharacterController final : public engine::Component {
public:
    struct Settings {
        float minXPosition = -5.389932f;
        float maxXPosition = 5.389932f;
        float ControllerDirection = 3.0f;
        int CurrentHealth = 100;
        glm::vec3 CameraOffest{0.0f, 3.2f, -11.9f};
        glm::vec3 CameraRotation{10.56f, 0.0f, 0.0f};
        glm::vec3 CameraOffsetSeconds{0.0f, 7.23f, -13.76f};
        glm::vec3 CameraOffsetSecond{22.0f, 0.0f, 0.0f};
    };

    static constexpr float MaxTurnDegrees = 26.22f;
    static constexpr float DragHeight = 1.0f;

    explicit MainCharacterController(const Settings& settings) : settings(settings) {}

    const Settings settings;
    engine::ParticleSystem* BodySlap = nullptr;

    // Pointer down, drag and up, from the hero's own collider or the full-screen control.
    void Press();
    void Drag();
    void Release();

    // The placement input at the castle: pick up, carry and drop followers.
    void ControllerFinish();

    // GameManager.StartFight: the health bar, then the hero joins the fight.
    void ShowHealthBar();
    void EnterFight() { _startFight = true; }

    bool ArrivedCastle() const { return _arrivedCastle; }
    bool StartFight() const { return _startFight; }
    // At its stand position: the placement input is live.
    bool PlacementLive() const { return _startCheckingOtherStep; }
    bool IsDragging() const { return _isDragging; }
    int CurrentHealth() const { return _currentHealth; }
    float ControllerDirection() const { return _controllerDirection; }
    void LoseHealth(int amount) { _currentHealth -= amount; }
    void PlayBodySlap();
    engine::ParticleSystem* BodySlapEffect() const { return BodySlap; }
    const std::vector<engine::Handle<Melee2Controller>>& Targets() const { return _targets; }

protected:
    // At creation: the managers, the camera, the model's animator and the own parts.
    void Created() override;
    // Every frame: death, fight, road or castle, the first that applies.
    void Step() override;
    // Obstacles, enemies, keys, road followers and the castle entrance.
    void TriggerEntered(engine::Collider& other) override;
    // Staying hits on enemies.
    void TriggerStayed(engine::Collider& other) override;
    // Contact with an enemy ended.
    void TriggerLeft(engine::Collider& other) override;

private:
    void RoadStep();
    void Formation();
    void CastleStep();
    void FollowCastleCamera();
    void FightStep();
    void Collect(Melee2Controller& follower);
    void HitEnemy(SpiderEnemy& enemy);
    engine::Routine DeathRoutine();
    engine::Routine BattleRoutine();
    engine::Routine RecoveryRoutine();
    engine::Camera* PlacementCamera() const;

    BooleanManager* _managerBool = nullptr;
    ManagerPlayerEvents* _eventController = nullptr;
    GameManager* _gameManager = nullptr;
    CastleController* _castle = nullptr;
    engine::Input* _input = nullptr;
    engine::Animator* _anim = nullptr;
    engine::SceneObject* _cameraObject = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::CapsuleCollider* _capsule = nullptr;

    bool _isDragging = false;
    bool _checkFirstRun = true;
    bool _arrivedCastle = false;
    bool _foundItPlace = false;
    bool _arrivedAtPlace = true;
    bool _startCheckingOtherStep = false;
    bool _searchClicked = false;
    bool _selectOneTime = true;
    bool _startFight = false;
    bool _startRuning = true;
    bool _hited = true;
    bool _youWin = true;
    bool _checkStart = true;
    glm::vec3 _initialMousePos{0.0f};
    float _controllerDirection = 0.0f;
    engine::Handle<Melee2Controller> _selectedObject;
    engine::Handle<SpiderEnemy> _selectedEnemy;
    int _currentMovingPosition = 0;
    int _currentHealth = 0;
    int _replaySpawn = 1;
    std::vector<engine::Handle<Melee2Controller>> _targets;
};
