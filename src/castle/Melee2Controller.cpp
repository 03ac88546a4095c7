/*
 * Drives a follower through latched flags that Step reads each frame. Once the castle is reached,
 * CastleStep claims a stand, walks there and then lets the follower be held and dropped. Trigger
 * callbacks feed this: they note the cells passed while held, merge followers and deal hits.
 * EnterFight replaces CastleStep with FightStep, which chases a random enemy and shoots for the
 * weapon kind. One-shot flags keep the repeated steps from restarting an animation every frame.
 */
#include "castle/Melee2Controller.h"

#include "castle/BooleanManager.h"
#include "castle/CastleController.h"
#include "castle/CastleLookups.h"
#include "castle/CastleRoster.h"
#include "castle/GameManager.h"
#include "castle/MeleeReach.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <cmath>

namespace {

using namespace SceneContract;

constexpr float MergedScale = 1.5f;
constexpr float PlaceReached = 0.18f;
constexpr float DropWalkDistance = 0.3f;
constexpr float WeaponStoppingDistance = 10.0f;
constexpr float WeaponRadius = 8.0f;
constexpr float ShotInterval = 1.0f;
constexpr float BulletSeconds = 2.0f;
constexpr float StrikeSeconds = 0.6f;
constexpr int HitDamage = 10;
const glm::quat NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool Named(const engine::Collider& collider, std::string_view name) {
    return collider.GetObject().Name() == name;
}

// The first child of a cell is its highlight; a null cell or one without children is skipped, so
// callers need not test their handles.
void ShowHighlight(engine::SceneObject* cell, bool shown) {
    if (cell != nullptr && cell->GetTransform().ChildCount() > 0)
        cell->GetTransform().GetChild(0).Object().SetActive(shown);
}

}  // namespace

void Melee2Controller::Created() {
    engine::Scene& scene = GetScene();
    _managerBool = scene.FindFirst<BooleanManager>(true);
    _gameManager = scene.FindFirst<GameManager>(true);
    _castle = scene.FindFirst<CastleController>(true);
    _input = &scene.GetContainer().Resolve<engine::Input>();
    _agent = GetComponent<engine::NavMeshAgent>();
    _capsule = GetComponent<engine::CapsuleCollider>();
    _currentHealth = settings.CurrentHealth;
    _shootTime = settings.ShootTime;
    _meleeNormal = settings.MeleeNormal;
    _meleeHammer = settings.MeleeHammer;
    _meleeWeapon = settings.MeleeWeapon;
    _isWaiting = settings.IsWaiting;
}

// Has to run after Created, which would overwrite these flags from settings, and before Started,
// which reads them.
void Melee2Controller::BecomeSpawned(Kind kind) {
    _instantiate = true;
    _verifiedCharacter = true;
    _isWaiting = true;
    _meleeNormal = kind == Kind::Normal;
    _meleeWeapon = kind == Kind::Weapon;
    _meleeHammer = false;
}

void Melee2Controller::Started() {
    if (_instantiate) {
        _startRuning = true;
        CastleLookups::Play(ControllerAnimation, Running);
    }
    if (_meleeHammer) {
        _arrivedAtCastle = true;
        GetObject().SetName(std::string(TakedMelee));
        GetTransform().SetLocalScale(glm::vec3(MergedScale));
        if (Hammer != nullptr) Hammer->SetActive(true);
    }
    if (_isWaiting) {
        _arrivedAtCastle = true;
        GetObject().SetName(std::string(TakedMelee));
    }
}

// Stores the offset from the hero: with the hero at x 2, a follower at 0.5 gets -1.5 and one at 3
// gets 1. The z part is a distance without sign.
void Melee2Controller::JoinFormation(const engine::Transform& hero) {
    GetTransform().SetRotation(hero.Rotation());
    const glm::vec3 heroPosition = hero.Position();
    const glm::vec3 own = GetTransform().Position();
    // A follower touched at exactly the hero's x runs straight ahead and keeps its road name.
    if (heroPosition.x > own.x) {
        _contactVector.x = -std::abs(heroPosition.x - own.x);
        GetObject().SetName(std::string(TakedMelee));
    } else if (heroPosition.x < own.x) {
        _contactVector.x = std::abs(heroPosition.x - own.x);
        GetObject().SetName(std::string(TakedMelee));
    }
    _contactVector.z = std::abs(heroPosition.z - own.z);
    CastleLookups::Play(ControllerAnimation, Running);
}

// _verifiedCharacter is set on the first frame of the walk to the stand, so a follower still on
// its way joins too; one that never got that far stays out.
void Melee2Controller::EnterFight() {
    if (!_verifiedCharacter) return;
    _startFight = true;
    if (HealthBar != nullptr) HealthBar->SetActive(true);
}

void Melee2Controller::ColorParticles(engine::Color color) {
    for (engine::ParticleSystem* effect : ListParticles) effect->SetStartColor(color);
}

void Melee2Controller::PlayBodySlap() {
    if (BodySlap != nullptr) BodySlap->Play();
}

void Melee2Controller::Step() {
    if (_currentHealth <= 0) {
        if (_agent != nullptr) _agent->SetEnabled(false);
        GetObject().SetName(std::string(Dead));
        GetScene().Destroy(GetObject());
    } else if (!_startFight) {
        if (_arrivedAtCastle) CastleStep();
    } else if (_verifiedCharacter) {
        FightStep();
    }
}

// Called every frame until it returns true, within PlaceReached of the place, height included. The
// agent is enabled first because arrival switches it off.
bool Melee2Controller::WalkTo(glm::vec3 place) {
    if (_agent != nullptr) {
        _agent->SetEnabled(true);
        _agent->SetDestination(place);
    }
    return glm::distance(GetTransform().Position(), place) < PlaceReached;
}

// FirstCastleStep comes first because it arms the flags read here while the follower is held.
// After letting go, one frame runs ReleaseStep, and the next ones run WalkToDrop until it clears
// _stopWalking. _stopChecking starts true, so ReleaseStep also runs once without a hold.
void Melee2Controller::CastleStep() {
    FirstCastleStep();
    if (_takeItUp) return;
    if (_stopChecking) {
        ReleaseStep();
    } else if (_savedNew && _stopWalking) {
        WalkToDrop();
    }
}

// The first that applies of: claiming a stand position, walking to it, being held.
void Melee2Controller::FirstCastleStep() {
    // Happens once, as _choosePlace is never set again. A hammer skips the claim and uses its
    // fixed index.
    if (_choosePlace) {
        if (_agent != nullptr) _agent->SetEnabled(true);
        _currentPositionMoveTo = _meleeHammer
                                     ? settings.PositionHammer
                                     : (_castle != nullptr ? _castle->ClaimFreePosition() : 0);
        _choosePlace = false;
        return;
    }
    // Stays true during the walk and turns false on arrival, so the held block below is not
    // reached before then.
    if (_arrivedAtPosition) {
        _verifiedCharacter = true;
        engine::SceneObject* stand =
            _castle != nullptr ? _castle->Position(_currentPositionMoveTo) : nullptr;
        // Past the end of the stand positions there is nowhere to go: it stays where it is.
        if (stand == nullptr || [&] {
                const glm::vec3 place = stand->GetTransform().Position();
                CastleLookups::Face(GetTransform(), place);
                return WalkTo(place);
            }()) {
            GetTransform().SetRotation(NoRotation);
            CastleLookups::Play(ControllerAnimation, Idle);
            if (_agent != nullptr) _agent->SetEnabled(false);
            _arrivedAtPosition = false;
        }
        return;
    }
    // Arms the release and the drop walk again on every held frame; _startFloating limits the
    // animation start to one per hold.
    if (_takeItUp) {
        _fixDown = true;
        _stopChecking = true;
        _stopWalking = true;
        _isWalking = true;
        if (_startFloating) {
            _verifiedCharacter = true;
            CastleLookups::Play(ControllerAnimation, Floating);
            _startFloating = false;
        }
    }
}

// Runs once per release. _savedNew is kept on purpose of the next step: WalkToDrop heads for it,
// and with none set no walk follows.
void Melee2Controller::ReleaseStep() {
    for (engine::SceneObject* cell : GetScene().FindWithTag(PlacedPositionTag))
        ShowHighlight(cell, false);
    GetTransform().SetRotation(NoRotation);
    _oldObject.Reset();
    _newObject.Reset();
    if (_savedNew) {
        _verifiedCharacter = true;
        const float distance =
            glm::distance(GetTransform().Position(), _savedNew->GetTransform().Position());
        CastleLookups::Play(ControllerAnimation, distance > DropWalkDistance ? Running : Idle);
    }
    _fixDown = false;
    _stopChecking = false;
    _firstPlace = true;
    _startFloating = true;
}

// _isWalking starts Running once per walk; clearing _stopWalking on arrival ends these calls until
// the next hold.
void Melee2Controller::WalkToDrop() {
    if (WalkTo(_savedNew->GetTransform().Position())) {
        GetTransform().SetRotation(NoRotation);
        if (_agent != nullptr) _agent->SetEnabled(false);
        CastleLookups::Play(ControllerAnimation, Idle);
        _stopWalking = false;
        _startFloating = true;
        _isWalking = true;
        _verifiedCharacter = true;
    } else if (_isWalking) {
        _verifiedCharacter = true;
        CastleLookups::Play(ControllerAnimation, Running);
        _isWalking = false;
    }
}

void Melee2Controller::TriggerEntered(engine::Collider& other) {
    engine::Scene& scene = GetScene();
    if (Named(other, Obstacle)) engine::Log::Info("GO");
    if (Named(other, EnemyName) && _startFight) {
        if (auto* enemy = other.GetObject().GetComponent<::SpiderEnemy>()) HitEnemy(*enemy, false);
    }
    if (Named(other, Key)) {
        CastleLookups::PlaySound(scene, ChessLevelUp);
        if (_gameManager != nullptr) _gameManager->PickUpKey();
        scene.Destroy(other.GetObject());
    }
    if (Named(other, PrebattleTrigger)) _arrivedAtCastle = true;
    if (Named(other, Place)) EnterCell(other.GetObject());
    // Merge refuses unless this follower is the held one, so the partner's own callback does not
    // merge back.
    if (Named(other, TakedMelee)) {
        if (auto* follower = other.GetObject().GetComponent<Melee2Controller>()) Merge(*follower);
    }
}

void Melee2Controller::TriggerStayed(engine::Collider& other) {
    if (Named(other, Place)) StayInCell(other.GetObject());
    // A staying hit clears _replaySpawn, so lasting contact does not deal damage on every
    // callback.
    if (Named(other, EnemyName) && _startFight && _replaySpawn == 1) {
        if (auto* enemy = other.GetObject().GetComponent<::SpiderEnemy>()) HitEnemy(*enemy, true);
    }
}

void Melee2Controller::TriggerLeft(engine::Collider& other) {
    if (Named(other, Place)) LeaveCell(other.GetObject());
}

void Melee2Controller::StayInCell(engine::SceneObject& cell) {
    // _firstPlace makes this a single note per hold: the first cell stayed in becomes the origin,
    // until ReleaseStep opens it again.
    if (!_takeItUp || !_firstPlace || !_fixDown || !_input->PointerHeld()) return;
    _oldObject = &cell;
    ShowHighlight(&cell, true);
    _firstPlace = false;
}

// _savedNew is the drop target and holds the last cell entered. Moving from origin A to B sets it
// to B, and leaving A afterwards does not clear it, so a release between cells still walks to B.
void Melee2Controller::EnterCell(engine::SceneObject& cell) {
    if (!_takeItUp) return;
    if (_newObject && _newObject.Get() != _oldObject.Get()) {
        _newObject = &cell;
    } else {
        _newObject = &cell;
        ShowHighlight(_oldObject.Get(), true);
    }
    ShowHighlight(_newObject.Get(), true);
    _savedNew = _newObject;
}

// Keeps the origin lit: if it is the cell being left, it is switched off and at once on again.
void Melee2Controller::LeaveCell(engine::SceneObject& cell) {
    if (!_takeItUp || !_newObject || _newObject.Get() == _oldObject.Get()) return;
    _newObject = &cell;
    ShowHighlight(&cell, false);
    ShowHighlight(_oldObject.Get(), true);
}

// This follower is used up and the other survives. The height is compared exactly, so y must be
// 1.0 and not 1.001, and a hammer cannot be merged into another follower.
void Melee2Controller::Merge(Melee2Controller& other) {
    if (!_takeItUp || GetTransform().Position().y != MergeHeight || _meleeHammer) return;
    CastleLookups::PlaySound(GetScene(), ChessLevelUp);
    _managerBool->CurrentHealthPlayers -= MergeCost;
    _managerBool->TotalPlayers -= MergeCost;
    other.GetTransform().SetLocalScale(glm::vec3(MergedScale));
    // HammerShownOrAbsent reads this visibility, so it decides how the survivor hits; its kind
    // flags are unchanged.
    if (Hammer != nullptr && other.Hammer != nullptr) other.Hammer->SetActive(true);
    if (other.ChangedBody != nullptr) other.ChangedBody->Play();
    GetScene().Destroy(GetObject());
}

bool Melee2Controller::HammerShownOrAbsent() const {
    return Hammer == nullptr || Hammer->ActiveSelf();
}

// Takes the same 10 off the enemy side's total and this enemy. With the hammer shown or absent, an
// entry hit slaps now and again after 0.6 seconds, a staying hit just after the wait. With the
// hammer hidden the slap is immediate, and a staying hit also starts the recovery.
void Melee2Controller::HitEnemy(SpiderEnemy& enemy, bool staying) {
    _hited = true;
    _managerBool->CurrentHealthEnemys -= HitDamage;
    enemy.LoseHealth(HitDamage);
    if (HammerShownOrAbsent()) {
        if (!staying) PlayBodySlap();
        StartRoutine(StrikeRoutine());
        CastleLookups::Play(ControllerAnimation, Attack);
        ColorParticles(Yellow);
    } else {
        CastleLookups::Play(ControllerAnimation, AttackInPlace);
        PlayBodySlap();
        ColorParticles(Blue);
        if (staying) StartRoutine(RecoveryRoutine());
    }
    if (staying) _replaySpawn = 0;
}

engine::Routine Melee2Controller::StrikeRoutine() {
    if (_gameManager != nullptr) _gameManager->PlayRandomSource();
    co_await engine::WaitSeconds{StrikeSeconds};
    PlayBodySlap();
}

engine::Routine Melee2Controller::RecoveryRoutine() {
    if (_gameManager != nullptr) _gameManager->PlayRandomSource();
    // A draw of 2 gives 2.5 seconds, after which staying hits are possible again.
    co_await engine::WaitSeconds{static_cast<float>(engine::Random::Range(2, 4)) + 0.5f};
    PlayBodySlap();
    _replaySpawn = 1;
}

void Melee2Controller::FightStep() {
    if (engine::Transform* aura = GetTransform().Find(MagicAuraYellow))
        aura->Object().SetActive(false);
    // The flags are tested one by one: with two set, both blocks run in the same frame and the
    // later one leaves its stopping distance and radius in force. With none set the follower does
    // not chase.
    if (_meleeNormal) FightBlock(false);
    if (_meleeWeapon) FightBlock(true);
    if (_meleeHammer) FightBlock(false);
}

void Melee2Controller::FightBlock(bool weapon) {
    if (_agent != nullptr)
        _agent->SetStoppingDistance(weapon ? WeaponStoppingDistance : MeleeReach::StoppingDistance);
    if (_capsule != nullptr) _capsule->SetRadius(weapon ? WeaponRadius : MeleeReach::Radius);
    engine::Image* bar = CastleLookups::HealthBar(GetObject());
    if (bar != nullptr) bar->SetFillAmount(static_cast<float>(_currentHealth) / 100.0f);
    const std::vector<::SpiderEnemy*>& enemies = CastleRoster::Of(GetScene()).Enemies();
    // _startRuning is a latch: true means Running is still to be started, false means it has been,
    // so the two animations alternate without restarting.
    if (!enemies.empty() && _hited && _youWin) {
        if (!_selectedEnemy) {
            // Picking takes the whole frame, and the chase starts on the next. Range must exclude
            // its upper bound for the index to stay inside the list.
            _selectedEnemy = enemies[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(enemies.size())))];
            if (weapon) _startRuning = true;
            return;
        }
        const glm::vec3 target = _selectedEnemy->GetTransform().Position();
        if (_agent != nullptr) {
            _agent->SetEnabled(true);
            _agent->SetDestination(target);
        }
        CastleLookups::Face(GetTransform(), target);
        const bool moving = _agent != nullptr && _agent->Velocity() != glm::vec3(0.0f);
        if (moving) {
            if (_startRuning) {
                CastleLookups::Play(ControllerAnimation, Running);
                _startRuning = false;
            }
        } else if (weapon && _shootTime <= 0.0f) {
            Shoot();
            // The timer runs down in the branch below, just while standing, so a moving shooter
            // holds its fire. From 1.0 with frames of 0.02 seconds, the next shot comes after
            // about 50 standing frames.
            _shootTime = ShotInterval;
            CastleLookups::Play(ControllerAnimation, Idle);
            _startRuning = true;
        } else {
            if (weapon) _shootTime -= GetTime().DeltaTime();
            if (!_startRuning) {
                CastleLookups::Play(ControllerAnimation, Idle);
                _startRuning = true;
            }
        }
    } else if (_youWin && bar != nullptr && bar->FillAmount() > 0.0f) {
        // Reached with no enemy left and some fill in the bar. Once _youWin is false, neither
        // branch runs any more.
        CastleLookups::FinishCheck(GetScene(), *_managerBool, ControllerAnimation, _youWin);
    }
}

void Melee2Controller::Shoot() {
    CastleLookups::PlaySound(GetScene(), CameonFire);
    if (Bullet == nullptr || ShootPoint == nullptr) return;
    engine::Scene& scene = GetScene();
    engine::SceneObject* parent = scene.FindByName(GameManagerRoot);
    engine::SceneObject& bullet =
        scene.Instantiate(*Bullet, ShootPoint->Position(), ShootPoint->Rotation(),
                          parent != nullptr ? &parent->GetTransform() : nullptr);
    // Flies along its own right axis; at the default speed of 10 and a life of 2 seconds it covers
    // about 20 units if nothing slows it.
    if (auto* body = bullet.GetComponent<engine::RigidBody>())
        body->SetVelocity(bullet.GetTransform().Right() * settings.ShootSpeed);
    scene.Destroy(bullet, BulletSeconds);
}
