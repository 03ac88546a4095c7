/*
 * Moves the hero through its stages with flags that Step reads every frame: the road, the walk to
 * a castle stand, the placing of followers and the fight. Trigger callbacks and the pointer
 * methods set most of these flags, and the routines finish their work after a delay. The castle
 * entrance must be touched before CastleStep can run, and reaching the stand opens the placement
 * input. EnterFight then hands every later frame to FightStep until health runs out. Hits are also
 * booked in the health pool of BooleanManager, which the run's end uses too.
 */
#include "castle/MainCharacterController.h"

#include "castle/BooleanManager.h"
#include "castle/CastleController.h"
#include "castle/CastleLayers.h"
#include "castle/CastleLookups.h"
#include "castle/CastleRoster.h"
#include "castle/GameManager.h"
#include "castle/ManagerPlayerEvents.h"
#include "castle/Melee2Controller.h"
#include "castle/MeleeReach.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "castle/UIController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

#include <algorithm>

namespace {

using namespace SceneContract;

// Shares of the remaining gap closed per frame, not per second, so the camera slows down as it
// nears its target. At 0.05 a gap of 10 units is 9.5 after one frame and about 9.03 after the
// next.
constexpr float RoadCameraShare = 0.05f;
constexpr float CastleCameraShare = 0.03f;
constexpr float CastleCameraTurnShare = 0.05f;
constexpr float DeathSeconds = 0.8f;
constexpr float BattlePanelSeconds = 3.0f;
constexpr float PlayersPoolAfterDeath = -10.0f;
constexpr float TurnPerDrag = 100.0f;
constexpr float StandReached = 0.1f;
constexpr float StandArrival = 1.8f;
constexpr int HitDamage = 10;
constexpr float DropDepthOffset = 1.16f;
const glm::quat NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool Named(const engine::Collider& collider, std::string_view name) {
    return collider.GetObject().Name() == name;
}

}  // namespace

// BooleanManager and GameManager are later used without a null test on the main paths, so the
// scene has to contain both. The castle, the agent, the capsule and the camera object are tested
// where they are used.
void MainCharacterController::Created() {
    engine::Scene& scene = GetScene();
    _managerBool = scene.FindFirst<BooleanManager>(true);
    _eventController = scene.FindFirst<ManagerPlayerEvents>(true);
    _gameManager = scene.FindFirst<GameManager>(true);
    _castle = scene.FindFirst<CastleController>(true);
    _input = &scene.GetContainer().Resolve<engine::Input>();
    const std::vector<engine::SceneObject*> cameras = scene.FindWithTag(MainCameraTag);
    _cameraObject = cameras.empty() ? nullptr : cameras.front();
    if (engine::Transform* model = GetTransform().Find(HeroModelPath))
        _anim = model->Object().GetComponent<engine::Animator>();
    _agent = GetComponent<engine::NavMeshAgent>();
    _capsule = GetComponent<engine::CapsuleCollider>();
    // Working copies, because settings is const: an obstacle zeroes the speed and LoseHealth
    // lowers the health.
    _controllerDirection = settings.ControllerDirection;
    _currentHealth = settings.CurrentHealth;
}

// The order of the tests is the priority: no health left ends the hero even in a fight, and a
// started fight overrides both road and castle.
void MainCharacterController::Step() {
    if (_currentHealth <= 0) {
        if (_agent != nullptr) _agent->SetEnabled(false);
        // Renamed before the removal, so that a lookup by the hero's former name no longer matches
        // this object.
        GetObject().SetName(std::string(Dead));
        GetScene().Destroy(GetObject());
    } else if (_startFight) {
        FightStep();
    } else if (!_arrivedCastle) {
        RoadStep();
    } else {
        CastleStep();
        FollowCastleCamera();
    }
}

void MainCharacterController::RoadStep() {
    if (_cameraObject == nullptr) return;
    engine::Transform& camera = _cameraObject->GetTransform();
    // Until the game starts the camera is set straight to its opening pose, and the return keeps
    // the hero standing still.
    if (!_managerBool->GameStart) {
        camera.SetPosition(GetTransform().Position() + settings.CameraOffest);
        camera.SetEulerAngles(settings.CameraRotation);
        return;
    }
    Formation();
    // Along the local z coordinate: the turn leans the hero but moves it sideways only through
    // the drag, so that it never leaves its sideways limits.
    glm::vec3 local = GetTransform().LocalPosition();
    // At speed 3 a 0.02 s frame moves the hero 0.06 units. After an obstacle the speed is 0, so
    // the hero stays put while the formation and the camera still update.
    local.z += _controllerDirection * GetTime().DeltaTime();
    GetTransform().SetLocalPosition(local);
    const glm::vec3 target = GetTransform().Position() + settings.CameraOffsetSeconds;
    camera.SetPosition(camera.Position() + (target - camera.Position()) * RoadCameraShare);
    const glm::vec3 angles = camera.EulerAngles();
    camera.SetEulerAngles(angles + (settings.CameraOffsetSecond - angles) * RoadCameraShare);
}

// Writes each follower's x and z from the hero's position plus the follower's offset, so nothing
// accumulates between frames: hero x 2 and offset 1 give 3. The height stays the follower's own. A
// handle that tests false is skipped but remains in the list.
void MainCharacterController::Formation() {
    const glm::vec3 hero = GetTransform().Position();
    for (const engine::Handle<Melee2Controller>& follower : _targets) {
        if (!follower) continue;
        engine::Transform& transform = follower->GetTransform();
        const glm::vec3 offset = follower->ContactVector();
        transform.SetPosition({hero.x + offset.x, transform.Position().y, hero.z + offset.z});
        transform.SetRotation(GetTransform().Rotation());
    }
}

void MainCharacterController::FollowCastleCamera() {
    if (_cameraObject == nullptr || _gameManager == nullptr) return;
    const engine::Transform* target = _gameManager->CameraPositionCastle;
    if (target == nullptr) return;
    engine::Transform& camera = _cameraObject->GetTransform();
    camera.SetPosition(camera.Position() +
                       (target->Position() - camera.Position()) * CastleCameraShare);
    camera.SetRotation(glm::slerp(camera.Rotation(), target->Rotation(), CastleCameraTurnShare));
}

// Starts a steering drag on the road and marks the pointer as down for the castle. _checkFirstRun
// limits the running sound to one start.
void MainCharacterController::Press() {
    if (_checkFirstRun && _input->PointerHeld()) {
        CastleLookups::PlaySound(GetScene(), RuningAudio);
        CastleLookups::Play(_anim, Running);
        _checkFirstRun = false;
    }
    // Set before the arrival test, because ControllerFinish needs it at the castle, where steering
    // no longer applies.
    _searchClicked = true;
    if (_arrivedCastle) return;
    _isDragging = true;
    // The drag is measured from here; a position left over from an earlier drag would make the
    // hero jump sideways.
    _initialMousePos = glm::vec3(_input->PointerPosition(), 0.0f);
    CastleLookups::Play(_anim, Running);
}

void MainCharacterController::Drag() {
    if (_arrivedCastle || !_isDragging || !_managerBool->GameStart) return;
    const float moveMouseX = _eventController != nullptr ? _eventController->MoveMouseX() : 0.0f;
    // The yaw is set, not added: a mouse value of 0.1 gives 10 degrees, while 0.5 gives 50 and is
    // cut to 26.22.
    GetTransform().SetEulerAngles(
        {0.0f, std::clamp(moveMouseX * TurnPerDrag, -MaxTurnDegrees, MaxTurnDegrees), 0.0f});
    const glm::vec2 pointer = _input->PointerPosition();
    glm::vec3 local = GetTransform().LocalPosition();
    // Pixels times the frame time: the same drag moves further at a lower frame rate.
    local.x = std::clamp(local.x + (pointer.x - _initialMousePos.x) * GetTime().DeltaTime(),
                         settings.minXPosition, settings.maxXPosition);
    GetTransform().SetLocalPosition(local);
    // Moves the origin along, so the next call counts only new movement. From 100 to 140 pixels at
    // 0.02 s adds 0.8 to local x, and the next call starts at 140.
    _initialMousePos = glm::vec3(pointer, 0.0f);
}

// Clears the placement flag in both stages, but straightens the hero and ends the drag only on the
// road.
void MainCharacterController::Release() {
    _searchClicked = false;
    if (_arrivedCastle) return;
    GetTransform().SetEulerAngles(glm::vec3(0.0f));
    _isDragging = false;
}

// Tells contacts apart by the name of the touched object, so renaming a scene object changes which
// branch it reaches.
void MainCharacterController::TriggerEntered(engine::Collider& other) {
    engine::Scene& scene = GetScene();
    if (Named(other, Obstacle)) {
        _gameManager->PlayRandomSource();
        if (_anim != nullptr) _anim->GetObject().SetActive(false);
        // Stops the forward run at once; the health is untouched here, and DeathRoutine reports
        // the end of the run later.
        _controllerDirection = 0.0f;
        if (engine::Transform* fire = GetTransform().Find(FireDeath)) {
            if (auto* effect = fire->Object().GetComponent<engine::ParticleSystem>())
                effect->Play();
        }
        StartRoutine(DeathRoutine());
    }
    if (Named(other, EnemyName) && _startFight) {
        if (auto* enemy = other.GetObject().GetComponent<::SpiderEnemy>()) {
            // The same amount is taken from the enemy and from the shared enemy pool, so the two
            // must be changed together. TriggerStayed does the same for repeated hits.
            enemy->LoseHealth(HitDamage);
            _managerBool->CurrentHealthEnemys -= HitDamage;
            _hited = true;
            CastleLookups::Play(_anim, Combo3);
            PlayBodySlap();
        }
    }
    if (Named(other, Key)) {
        CastleLookups::PlaySound(scene, ChessLevelUp);
        _gameManager->PickUpKey();
        scene.Destroy(other.GetObject());
    }
    // Followers can join only on the road; after arrival the contact is ignored.
    if (Named(other, RoadFollower) && !_arrivedCastle) {
        if (auto* follower = other.GetObject().GetComponent<Melee2Controller>()) Collect(*follower);
    }
    if (Named(other, PrebattleTrigger)) {
        StartRoutine(BattleRoutine());
        if (_castle != nullptr && _castle->ContainerGRIDS != nullptr)
            _castle->ContainerGRIDS->SetActive(true);
        // On the road the hero moves by direct writes to its position. From here on the agent
        // walks it, so it is enabled before CastleStep first gives it a destination.
        if (_agent != nullptr) _agent->SetEnabled(true);
        _arrivedCastle = true;
    }
}

// Repeats the hit while contact lasts, but only when _replaySpawn is 1. It is 0 from a hit until
// RecoveryRoutine ends, which keeps this callback from dealing damage each time it is called.
void MainCharacterController::TriggerStayed(engine::Collider& other) {
    if (!_startFight || !Named(other, EnemyName) || _replaySpawn != 1) return;
    auto* enemy = other.GetObject().GetComponent<::SpiderEnemy>();
    if (enemy == nullptr) return;
    enemy->LoseHealth(HitDamage);
    _managerBool->CurrentHealthEnemys -= HitDamage;
    StartRoutine(RecoveryRoutine());
    _hited = true;
    CastleLookups::Play(_anim, Combo3);
    PlayBodySlap();
    // Can follow the start of the routine because the routine writes its 1 only after a wait of at
    // least two seconds.
    _replaySpawn = 0;
}

void MainCharacterController::TriggerLeft(engine::Collider& other) {
    if (_startFight && Named(other, EnemyName)) _hited = false;
}

void MainCharacterController::Collect(Melee2Controller& follower) {
    CastleLookups::PlaySound(GetScene(), CollectChess);
    follower.JoinFormation(GetTransform());
    // Stored as a handle that Formation tests before each use, not as a plain pointer.
    _targets.emplace_back(&follower);
}

// Leaves the stopped hero and its fire in place for 0.8 s, then sets the finish flag and a
// players' pool below zero together.
engine::Routine MainCharacterController::DeathRoutine() {
    co_await engine::WaitSeconds{DeathSeconds};
    _managerBool->GameFinish = true;
    _managerBool->CurrentHealthPlayers = PlayersPoolAfterDeath;
}

engine::Routine MainCharacterController::BattleRoutine() {
    co_await engine::WaitSeconds{BattlePanelSeconds};
    _gameManager->CheckBattleMode();
}

engine::Routine MainCharacterController::RecoveryRoutine() {
    _gameManager->PlayRandomSource();
    // Gives a pause of 2 to 4 seconds: the random 1 to 3 plus a fixed 1.
    co_await engine::WaitSeconds{engine::Random::Range(1.0f, 3.0f) + 1.0f};
    PlayBodySlap();
    _replaySpawn = 1;
}

void MainCharacterController::PlayBodySlap() {
    if (BodySlap != nullptr) BodySlap->Play();
}

// Walks to stand 0 and then opens the placement input. The first call only selects the stand;
// walking begins with the next one. _arrivedAtPlace is true while the hero is still on its way and
// turns false on arrival.
void MainCharacterController::CastleStep() {
    if (!_foundItPlace) {
        _currentMovingPosition = 0;
        _foundItPlace = true;
    } else if (engine::SceneObject* stand =
                   _castle != nullptr ? _castle->Position(_currentMovingPosition) : nullptr) {
        const glm::vec3 place = stand->GetTransform().Position();
        // Two distances work together: this one ignores height and only asks whether the hero is
        // off the exact spot, while the full distance below 1.8 counts as arrival. At 1.5 units
        // the hero goes idle, and the next frame still off the spot takes the else branch that
        // opens placement.
        if (CastleLookups::FlatDistance(GetTransform().Position(), place) > StandReached) {
            if (_arrivedAtPlace) {
                CastleLookups::Face(GetTransform(), place);
                if (_agent != nullptr) _agent->SetDestination(place);
                if (glm::distance(GetTransform().Position(), place) < StandArrival) {
                    GetTransform().SetRotation(NoRotation);
                    // Guards the change from running to castle sounds, so it happens once.
                    if (_checkStart) {
                        engine::Scene& scene = GetScene();
                        CastleLookups::StopSound(scene, RuningAudio);
                        CastleLookups::PlaySound(scene, Ready);
                        CastleLookups::PlaySound(scene, Trelmo);
                        const auto* ui = _gameManager->GetComponent<UIController>();
                        if (ui != nullptr && !ui->StartGamePanel.empty()) {
                            if (auto* music =
                                    ui->StartGamePanel.front()->GetComponent<engine::AudioSource>())
                                music->Stop();
                        }
                        _checkStart = false;
                    }
                    CastleLookups::Play(_anim, Idle);
                    _arrivedAtPlace = false;
                }
            } else {
                _startCheckingOtherStep = true;
            }
        }
    }
    // Outside the walking branches, so once open the placement input runs every castle frame
    // wherever the hero stands.
    if (_startCheckingOtherStep) ControllerFinish();
}

// Returns the camera on the holder's first child, or null when a link is missing. ControllerFinish
// then skips picking up but still handles the released pointer.
engine::Camera* MainCharacterController::PlacementCamera() const {
    if (_cameraObject == nullptr) return nullptr;
    engine::Transform* holder = _cameraObject->GetTransform().Find(CameraHolderPath);
    if (holder == nullptr || holder->ChildCount() == 0) return nullptr;
    return holder->GetChild(0).Object().GetComponent<engine::Camera>();
}

void MainCharacterController::ControllerFinish() {
    engine::Scene& scene = GetScene();
    if (_searchClicked) {
        engine::Camera* camera = PlacementCamera();
        if (camera != nullptr) {
            const engine::Ray ray = camera->ScreenPointToRay(_input->PointerPosition());
            // Followers are moved by writing their transforms, so the physics side is brought up
            // to date before the ray looks for them.
            scene.Physics().SyncTransforms();
            const auto hit = scene.Physics().Raycast(ray, engine::PhysicsWorld::MaxRayDistance,
                                                     CastleLayers::PlacementMask);
            auto* follower = hit && Named(*hit->collider, TakedMelee)
                                 ? hit->collider->GetObject().GetComponent<Melee2Controller>()
                                 : nullptr;
            if (follower != nullptr) {
                // Allows one pickup per press. While the pointer stays down later frames only move
                // the follower, and releasing it sets the flag again.
                if (_selectOneTime) {
                    _selectedObject = follower;
                    follower->PickUp();
                    CastleLookups::PlaySound(scene, CollectChess);
                    _selectOneTime = false;
                }
                float enter = 0.0f;
                const engine::Plane ground({0.0f, 1.0f, 0.0f}, 0.0f);
                // The carry position comes from the ground plane at height 0, not from the point
                // hit on the follower, whose raised body would shift it. A ray meeting the ground
                // at (2, 0, 5) puts the follower at (2, 1, 3.84).
                if (ground.Raycast(ray, enter) && _selectedObject) {
                    const glm::vec3 point = ray.GetPoint(enter);
                    follower->GetTransform().SetPosition(
                        {point.x, DragHeight, point.z - DropDepthOffset});
                }
            }
        }
    }
    // True in every frame without a held pointer, not just at the release, so PutDown has to
    // tolerate repeated calls. The first child of each tagged cell is hidden again in the same
    // pass.
    if (!_input->PointerHeld()) {
        for (Melee2Controller* each : CastleRoster::Of(scene).Followers()) each->PutDown();
        for (engine::SceneObject* cell : scene.FindWithTag(PlacedPositionTag)) {
            if (cell->GetTransform().ChildCount() > 0)
                cell->GetTransform().GetChild(0).Object().SetActive(false);
        }
        _selectOneTime = true;
    }
}

// The bar is the second child of the root, so the order of those children matters.
void MainCharacterController::ShowHealthBar() {
    engine::Transform* root = GetTransform().Find(Root);
    if (root != nullptr && root->ChildCount() > 1) root->GetChild(1).Object().SetActive(true);
}

// Chases one random enemy while _hited is set. With no enemies left, or after contact ended, it
// runs the finish check instead. Both need _youWin, so once that is false neither runs.
void MainCharacterController::FightStep() {
    if (_agent != nullptr) _agent->SetStoppingDistance(MeleeReach::StoppingDistance);
    if (_capsule != nullptr) _capsule->SetRadius(MeleeReach::Radius);
    engine::Image* bar = CastleLookups::HealthBar(GetObject());
    // The cast keeps the fraction: 70 health gives 0.7, where integer division would give 0.
    if (bar != nullptr) bar->SetFillAmount(static_cast<float>(_currentHealth) / 100.0f);
    const std::vector<::SpiderEnemy*>& enemies = CastleRoster::Of(GetScene()).Enemies();
    if (!enemies.empty() && _hited && _youWin) {
        // Keeps the same target for as long as its handle is valid. A new choice takes up the
        // whole frame, and the chase starts in the next.
        if (!_selectedEnemy) {
            _selectedEnemy = enemies[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(enemies.size())))];
            return;
        }
        const glm::vec3 target = _selectedEnemy->GetTransform().Position();
        if (_agent != nullptr) {
            _agent->SetEnabled(true);
            // Set again each frame, because the enemy may have moved.
            _agent->SetDestination(target);
        }
        CastleLookups::Face(GetTransform(), target);
        const glm::vec3 velocity = _agent != nullptr ? _agent->Velocity() : glm::vec3(0.0f);
        // Zero velocity means standing, also when there is no agent. _startRuning is true while
        // the hero is idle, so each animation starts only when the state changes and not on every
        // frame.
        if (velocity == glm::vec3(0.0f)) {
            if (!_startRuning) {
                CastleLookups::StopSound(GetScene(), RuningAudio);
                CastleLookups::Play(_anim, Idle);
                _startRuning = true;
            }
        } else if (_startRuning) {
            CastleLookups::Play(_anim, Running);
            _startRuning = false;
        }
    } else if (_youWin && bar != nullptr && bar->FillAmount() > 0.0f) {
        CastleLookups::FinishCheck(GetScene(), *_managerBool, _anim, _youWin);
    }
}
