/*
 * Runs one castle enemy from its first frame to its removal. Step is the hub: it handles death
 * first, then, once EnterFight has been called, picks a target, drives the behaviour the settings
 * flags choose, or goes back to picking when the target handle is empty. The damage it deals comes
 * from the trigger callbacks, which meet in Hit and tell Step about it through _startShooting.
 * Cooldown, bomb flight and removal are routines that set flags or destroy an object after a wait.
 */
#include "castle/SpiderEnemy.h"

#include "castle/BooleanManager.h"
#include "castle/CastleLookups.h"
#include "castle/CastleRoster.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SceneContract.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

namespace {

using namespace SceneContract;

constexpr float RemovalSeconds = 1.0f;
constexpr float BombFlightSeconds = 1.0f;
// A hit costs this less a roll of 2 to 9, so 11 to 18 points; a follower hit while staying in the
// trigger loses the full 20.
constexpr int HitBase = 20;

// A whole number from 2 to 9.
int HitRoll() {
    return engine::Random::Range(2, 10);
}

}  // namespace

void SpiderEnemy::Created() {
    _managerBool = GetScene().FindFirst<BooleanManager>(true);
    _currentHealth = settings.CurrentHealth;
}

void SpiderEnemy::Started() {
    _currentAgent = GetComponent<engine::NavMeshAgent>();
}

void SpiderEnemy::Step() {
    // Tested before _startFight, so an enemy can also die before the fight begins. LoseHealth may
    // take the count below zero.
    if (_currentHealth <= 0) {
        Die();
        return;
    }
    if (!_startFight) return;
    // While _startShooting is set and the target exists, no branch runs and the agent keeps its
    // last destination. An empty handle is dealt with even then: the agent stops and the next
    // frame chooses again.
    if (_selectCharacter) {
        ChooseTarget();
    } else if (_currentSelcetedObject && !_startShooting) {
        KindBlocks();
    } else if (!_currentSelcetedObject) {
        if (_currentAgent != nullptr) _currentAgent->SetEnabled(false);
        _selectCharacter = true;
    }
}

void SpiderEnemy::Die() {
    if (_currentAgent != nullptr) _currentAgent->SetEnabled(false);
    GetObject().SetName(std::string(Dead));
    // Step calls Die every frame until the object is gone; _checkDead lets the effect and the
    // removal start once.
    if (!_checkDead) return;
    if (DeadEffect != nullptr) DeadEffect->Play();
    StartRoutine(RemovalRoutine());
    _checkDead = false;
}

engine::Routine SpiderEnemy::RemovalRoutine() {
    if (_anim != nullptr) _anim->GetObject().SetActive(false);
    co_await engine::WaitSeconds{RemovalSeconds};
    GetScene().Destroy(GetObject());
}

void SpiderEnemy::ChooseTarget() {
    engine::Scene& scene = GetScene();
    // The upper bound is left out, so the coin is 0 or 1: 1 takes the hero if there is one,
    // otherwise a random follower is tried.
    const int coin = engine::Random::Range(0, 2);
    const std::vector<Melee2Controller*>& followers = CastleRoster::Of(scene).Followers();
    auto* hero = scene.FindFirst<MainCharacterController>();
    if (coin == 1 && hero != nullptr) {
        _currentSelcetedObject = &hero->GetObject();
    } else if (!followers.empty()) {
        Melee2Controller* follower = followers[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(followers.size())))];
        // A follower still on the road cannot be reached: it is taken off the board instead.
        if (!follower->ArrivedAtCastle()) {
            scene.Destroy(follower->GetObject());
            _currentSelcetedObject.Reset();
        } else {
            _currentSelcetedObject = &follower->GetObject();
        }
    } else if (_managerBool != nullptr) {
        _managerBool->GameFinish = true;
    }
    // Cleared even without a target: the next Step finds the handle empty and sets it again, so
    // the choice is repeated one frame after that.
    _selectCharacter = false;
}

void SpiderEnemy::KindBlocks() {
    const glm::vec3 target = _currentSelcetedObject->GetTransform().Position();
    if (settings.IsSpider) Chase(target);
    if (settings.IsHammerMan) {
        ShowHealth();
        Chase(target);
    }
    if (settings.IsToillet) {
        ShowHealth();
        CastleLookups::Face(GetTransform(), target);
        if (!_startWalking) {
            CastleLookups::Play(_anim, Idle);
            _startWalking = true;
        }
    }
    if (settings.ToggleArmy) {
        ShowHealth();
        CastleLookups::Face(GetTransform(), target);
        BombStep();
    }
}

void SpiderEnemy::Chase(glm::vec3 target) {
    if (_currentAgent != nullptr) {
        _currentAgent->SetEnabled(true);
        _currentAgent->SetDestination(target);
    }
    CastleLookups::Face(GetTransform(), target);
    const bool moving = _currentAgent != nullptr && _currentAgent->Velocity() != glm::vec3(0.0f);
    // _startWalking is true while Idle was the last clip asked for, so a clip starts on a change
    // and not every frame. It begins true, which lets the first movement start Run.
    if (moving && _startWalking) {
        CastleLookups::Play(_anim, Run);
        _startWalking = false;
    } else if (!moving && !_startWalking) {
        CastleLookups::Play(_anim, Idle);
        _startWalking = true;
    }
}

void SpiderEnemy::ShowHealth() {
    // 100 health is a full bar whatever the settings gave: 45 left fills 0.45.
    if (engine::Image* bar = CastleLookups::HealthBar(GetObject()))
        bar->SetFillAmount(static_cast<float>(_currentHealth) / 100.0f);
}

void SpiderEnemy::BombStep() {
    // Three phases: wait, throw, fly. _managerTime begins at 0, so the first call throws at once;
    // later the wait runs only while no bomb is out, so throws are about 1 second of flight plus 2
    // of waiting apart.
    if (!_moveForwared && _managerTime > 0.0f) {
        _managerTime -= GetTime().DeltaTime();
    } else if (!_moveForwared) {
        StartRoutine(ExplosionRoutine());
        if (BombTemplate != nullptr && spawnPoint != nullptr) {
            _movingArmy = &GetScene().Instantiate(*BombTemplate, spawnPoint->Position(),
                                                  spawnPoint->Rotation());
        }
        _managerTime = BombInterval;
        _moveForwared = true;
    } else if (_movingArmy) {
        engine::Transform& bomb = _movingArmy->GetTransform();
        bomb.Translate(bomb.Forward() * BombSpeed * GetTime().DeltaTime());
    }
}

engine::Routine SpiderEnemy::ExplosionRoutine() {
    co_await engine::WaitSeconds{BombFlightSeconds};
    if (!settings.ToggleArmy || !_moveForwared) co_return;
    if (_movingArmy) {
        engine::Transform& bomb = _movingArmy->GetTransform();
        if (engine::Transform* blast = bomb.Find(FireballExplosionRed)) {
            if (auto* effect = blast->Object().GetComponent<engine::ParticleSystem>())
                effect->Play();
        }
        if (engine::Transform* model = bomb.Find(BombModel)) model->Object().SetActive(false);
        GetScene().Destroy(_movingArmy.Get()->GetTransform().Object());
    }
    // Reset even when no bomb was created, or BombStep would stay in the flying phase.
    _managerTime = BombInterval;
    _moveForwared = false;
}

void SpiderEnemy::TriggerEntered(engine::Collider& other) {
    Hit(other, false);
}

void SpiderEnemy::TriggerStayed(engine::Collider& other) {
    Hit(other, true);
}

void SpiderEnemy::Hit(engine::Collider& other, bool staying) {
    // _touched means ready to hit. It is cleared only after a hit lands, so touching something
    // else, or a victim not yet fighting, uses up no cooldown.
    if (!_touched) return;
    engine::SceneObject& victim = other.GetObject();
    if (victim.Name() == TakedMelee) {
        auto* follower = victim.GetComponent<Melee2Controller>();
        if (follower == nullptr || !follower->StartFight()) return;
        StartRoutine(CoolDownRoutine());
        CastleLookups::Play(_anim, Attack);
        follower->PlayBodySlap();
        follower->LoseHealth(staying ? HitBase : HitBase - HitRoll());
        _managerBool->CurrentHealthPlayers -=
            static_cast<float>(staying ? HitBase : HitBase - HitRoll());
        follower->ColorParticles(Melee2Controller::Red);
    } else if (victim.Name() == MainCharacter) {
        auto* hero = victim.GetComponent<MainCharacterController>();
        if (hero == nullptr || !hero->StartFight()) return;
        StartRoutine(CoolDownRoutine());
        CastleLookups::Play(_anim, Attack);
        hero->PlayBodySlap();
        hero->LoseHealth(HitBase - HitRoll());
        _managerBool->CurrentHealthPlayers -= static_cast<float>(HitBase - HitRoll());
    } else {
        return;
    }
    _startShooting = true;
    _touched = false;
}

engine::Routine SpiderEnemy::CoolDownRoutine() {
    // 0, 1 or 2 plus 1.5: the next hit is possible after 1.5, 2.5 or 3.5 seconds.
    co_await engine::WaitSeconds{static_cast<float>(engine::Random::Range(0, 3)) + 1.5f};
    _touched = true;
}

// Clearing _startShooting lets Step run KindBlocks again; _touched is left alone, so a running
// cooldown still has to end.
void SpiderEnemy::TriggerLeft(engine::Collider& other) {
    engine::SceneObject& victim = other.GetObject();
    if (victim.Name() == TakedMelee) {
        auto* follower = victim.GetComponent<Melee2Controller>();
        if (follower != nullptr && follower->StartFight()) _startShooting = false;
    } else if (victim.Name() == MainCharacter) {
        auto* hero = victim.GetComponent<MainCharacterController>();
        if (hero != nullptr && hero->StartFight()) _startShooting = false;
    }
}
