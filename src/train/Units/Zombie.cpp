/*
 * Carries one zombie from spawning to removal through a small state machine: Run along the track,
 * Attack once its trigger meets the train, Victory when the game fails during an attack. Inject
 * and Created gather the pointers that Init needs, so both must come first; Init then scales hit
 * points and damage to the level. Step only starts the attack animations, and the damage itself
 * comes back through the exposed Attack method. GetDamage reports a hit to its listeners and then
 * may call Die, after which state changes, steps and further hits are ignored.
 */
#include "train/Units/Zombie.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/render/TweenColor.h"
#include "engine/tween/TweenService.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Root/CoinsAnimation.h"
#include "train/Helpers/DamageText.h"
#include "train/Levels/LevelManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/Units/RagdollController.h"
#include "train/Units/ZombieAnimationManager.h"

#include <algorithm>
#include <string>

namespace Scripts::Units {

using Game_States::GameState;

namespace {

// Float arithmetic of the rules, truncated toward zero.
std::int32_t PerLevel(float perLevel, std::int32_t level, std::int32_t base) {
    // Level 1 gives the base itself. The sum is truncated, not the product: 2.5 per level at level
    // 4 on a base of 10 is 2.5 * 3 + 10 = 17.5, so 17.
    return static_cast<std::int32_t>(perLevel * static_cast<float>(level - 1) +
                                     static_cast<float>(base));
}

}  // namespace

Zombie::Zombie(const AttackingObject::Settings& base, const Settings& settings, Links links)
    : AttackingObject(base), settings(settings), links(links) {
    // The name must match the one that the clip's hit event calls, or the animation plays without
    // hurting the train.
    ExposeMethod("Attack", [this] { Attack(); });
}

void Zombie::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _levelManager = &container.Resolve<Levels::LevelManager>();
    _train = &container.Resolve<Train::Train>();
    _coinsAnimation = &container.Resolve<CoinsAnimation>();
}

void Zombie::Created() {
    _pool = &GetScene().Pools();
    _animationManager = GetComponent<ZombieAnimationManager>();
    _ragdollController = GetComponent<RagdollController>();
    _chunkMovement = GetComponent<Train::ChunkMovement>();
    _body = GetObject().GetComponentInChildren<engine::SkinnedMeshView>();
}

void Zombie::Started() {
    ChangeState(UnitState::Run);
}

std::int32_t Zombie::StartHp(std::int32_t currentLevel) const {
    // health holds the template's value only until Init overwrites it; on an initialised zombie
    // this would add the level's share again.
    return PerLevel(settings.hpPerLevel, currentLevel, health);
}

std::int32_t Zombie::StartHp(const AttackingObject::Settings& base, const Settings& settings,
                             std::int32_t currentLevel) {
    return PerLevel(settings.hpPerLevel, currentLevel, base.health);
}

void Zombie::Init(std::shared_ptr<const Levels::ChunkPath> firstChunk, float deltaX,
                  float speedMultiplier) {
    _chunkMovement->Init(std::move(firstChunk));
    _chunkMovement->ChangeState(true);
    _chunkMovement->SetSpeed(_chunkMovement->MovementSpeed() * speedMultiplier);
    engine::Transform& body = GetTransform().GetChild(0);
    // The offset goes to the first child rather than the root, so the figure can stand beside the
    // line that the root follows.
    body.SetLocalPosition({deltaX, 0.0f, 0.0f});
    // A shoot point beside the body rather than on it takes the body's offset too.
    engine::Transform& shootPoint = ShootPoint();
    // A shoot point under the body has already moved with it, and shifting it here would count
    // deltaX twice.
    if (!shootPoint.IsChildOf(body)) {
        const glm::vec3 point = shootPoint.LocalPosition();
        shootPoint.SetLocalPosition({deltaX, point.y, point.z});
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        const glm::vec3 centre = box->Center();
        box->SetCenter({deltaX, centre.y, centre.z});
    }
    const std::int32_t level = _levelManager->CurrentLevel();
    // Health and damage are read as base values and written back scaled, so Init must run only
    // once per zombie.
    health = StartHp(level);
    SetDamage(PerLevel(settings.dmgPerLevel, level, Damage()));
}

void Zombie::TriggerEntered(engine::Collider& other) {
    Train::Train* train = other.GetObject().GetComponent<Train::Train>();
    if (train == nullptr) return;
    ChangeState(UnitState::Attack);
    // From here the train carries the zombie, so its own movement along the track is switched off.
    GetTransform().SetParent(&train->GetTransform(), true);
    _chunkMovement->ChangeState(false);
}

void Zombie::ChangeState(UnitState newState) {
    if (_isDead) return;
    _currentState = newState;
    // The attack loop starts the attack animation on its cooldown.
    if (newState == UnitState::Attack) return;
    _animationManager->SetAnimation(newState);
    if (_currentState == UnitState::Victory) StartRoutine(Climb());
}

void Zombie::Step() {
    if (_isDead || _currentState != UnitState::Attack) return;
    // Only an attacking zombie gets this far, so one still running when the game fails does not
    // climb.
    if (_gameStateManager->CurrentState() == GameState::Fail) {
        ChangeState(UnitState::Victory);
        return;
    }
    // The cooldown spaces the starts of the animation; the damage follows later, when the clip
    // reaches its hit event.
    if (AttackTimer() >= CoolDown()) {
        _animationManager->SetAnimation(_currentState);
        ResetAttackTimer();
    }
}

void Zombie::Attack() {
    _train->GetDamage(Damage());
}

engine::Routine Zombie::Climb() {
    _chunkMovement->ChangeState(false);
    links.dustObject->SetActive(false);
    engine::Transform& transform = GetTransform();
    glm::vec3 target = transform.Position();
    target.y = _train->ClimbingHeight()->Position().y;
    engine::Tween& climb =
        Tweens().Move(transform, target, settings.climbDuration).SetEase(engine::Ease::Linear);
    // The tween lasts as long as the wait and may be gone when the routine resumes, which the
    // handle tells. One still there is killed, so that it does not pull against the roof run.
    const engine::Handle<engine::Tween> climbing(climb);
    co_await engine::WaitSeconds{settings.climbDuration};
    if (climbing) climbing->Kill();
    // Set directly and not through ChangeState, so that the state stays Victory while the run clip
    // plays.
    _animationManager->SetAnimation(UnitState::Run);
    target += transform.Forward() * RoofRun;
    Tweens().Move(transform, target, settings.speedOnTrain).SetSpeedBased();
}

void Zombie::GetDamage(std::int32_t damagePoint) {
    if (_isDead) return;
    // The 64-bit subtraction cannot overflow, and the clamp makes dealt the points really removed:
    // 30 health hit for 50 leaves 0 and deals 30.
    const std::int32_t newHealth =
        static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{health} - damagePoint, 0));
    const std::int32_t dealt = health - newHealth;
    health = newHealth;
    // Raised before Die, so the manager has booked the lost points and the income before this
    // death can end the battle.
    GetDamageEvent.Raise(dealt);
    engine::Transform& shootPoint = ShootPoint();
    if (auto* text = _pool->Get<Helpers::DamageText>(settings.damageText, shootPoint.Position(),
                                                     GetTransform().Rotation()))
        text->SetText(std::to_string(dealt));
    _coinsAnimation->CollectCoins(shootPoint, dealt);
    if (health <= 0) Die();
    Flash();
}

// Each hit restarts the flash from the material's own colour, so flashes never add up.
void Zombie::Flash() {
    // The body's own copies of its materials, taken at the first hit: until then they would
    // equal the template's, which every zombie of the kind shares and draws in one batch.
    if (_materials.empty() && _body != nullptr) {
        _materials = _body->MaterialInstances();
        _damageTweens.resize(_materials.size());
    }
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (engine::Tween* running = _damageTweens[i].Get()) {
            // Rewind must precede Kill: a tween killed halfway would leave a tinted colour, which
            // the next flash would start from and return to.
            running->Rewind();
            running->Kill();
        }
        engine::Tween& flash = engine::TweenColor(Tweens(), _materials[i], Life(),
                                                  std::string(engine::Material::ColorProperty),
                                                  settings.damageColor, DamageAnimationDuration);
        flash.SetLoops(2, engine::LoopType::Yoyo);
        _damageTweens[i] = engine::Handle<engine::Tween>(flash);
    }
}

void Zombie::Die() {
    if (_isDead) return;
    // Set before the event, so that a handler calling back into the zombie cannot start a second
    // death.
    _isDead = true;
    DeadEvent.Raise(*this);
    GetTransform().SetParent(nullptr, true);
    _chunkMovement->ChangeState(false);
    links.dustObject->SetActive(false);
    _animationManager->DisableAnimator();
    // What is aimed at or shown at the shoot point from now on follows the falling body.
    ShootPoint().SetParent(&GetTransform().GetChild(0), true);
    _ragdollController->EnableRagdoll(true);
    // The object outlives its death by RemoveDelay, so DeadEvent's listeners may still read it but
    // must drop their pointers before then.
    GetScene().Destroy(GetObject(), RemoveDelay);
}

}  // namespace Scripts::Units
