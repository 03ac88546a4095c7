/*
 * Turns game events into the train's health, track speed and battle distance. An attack start
 * stamps the clock and sets the battle speed, taps scale that speed, a new weapon recomputes the
 * health, and the Fail event stops the chunks. Damage runs from GetDamage to Die, which asks the
 * game state manager for the Fail state. Inject and Created must run before Started, which
 * subscribes through the pointers they fill.
 */
#include "train/Train/Train.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Weapons/SpeedUpLogic.h"
#include "train/Weapons/WeaponManager.h"

#include <algorithm>

namespace Scripts::Train {

using Game_States::GameState;

void Train::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _slotManager = &container.Resolve<Slot_Logic::SlotManager>();
    _weaponManager = &container.Resolve<Weapons::WeaponManager>();
    _speedUpLogic = &container.Resolve<Weapons::SpeedUpLogic>();
}

void Train::Created() {
    _chunkMovement = GetComponent<ChunkMovement>();
}

void Train::Started() {
    UpdateMaxHealth();
    _weaponManager->OnNewWeapon.Subscribe(*this, [this] { UpdateMaxHealth(); });
    _gameStateManager->AttackStarted.Subscribe(*this, [this] {
        _startPlayTime = static_cast<float>(GetTime().GameTime());
        _chunkMovement->SetSpeed(settings.gameSpeed);
    });
    _gameStateManager->Fail.Subscribe(*this, [this] { _chunkMovement->ChangeState(false); });
    // Before the zombie manager's own handler, which copies the speed set here.
    _speedUpLogic->OnTapCountChanged.Subscribe(*this, [this] { SpeedUp(); });
    StartRoutine(StartRolling());
}

engine::Routine Train::StartRolling() {
    co_await engine::WaitSeconds{RollDelay};
    _chunkMovement->ChangeState(true);
    _chunkMovement->SetSpeed(settings.menuSpeed);
}

void Train::Step() {
    if (_gameStateManager->CurrentState() != GameState::Battle) return;
    // Measured from the stamped start rather than summed per frame, so no rounding error builds
    // up: 12 seconds at a speedForDistance of 5 raises 60.
    const float battleTime = static_cast<float>(GetTime().GameTime()) - _startPlayTime;
    DistanceChanged.Raise(settings.speedForDistance * battleTime);
}

// Linear from the battle speed at no taps to speedUp times it at full effect.
void Train::SpeedUp() {
    const float s = settings.gameSpeed;
    // With a gameSpeed of 10, a speedUp of 2 and an effect power of 0.5 this gives 10 + (20 - 10)
    // * 0.5 = 15.
    _chunkMovement->SetSpeed(s + (s * settings.speedUp - s) * _speedUpLogic->EffectPower());
}

float Train::TrainSpeed() const {
    return _chunkMovement->MovementSpeed();
}

void Train::InitMotion(Levels::Chunk& firstChunk) {
    _chunkMovement->Init(firstChunk);
}

// Every call refills the train to its full health, its own and its turrets'.
void Train::UpdateMaxHealth() {
    _maxHealth = settings.health + static_cast<float>(_slotManager->WeaponsHealthSum());
    _currentHealth = _maxHealth;
    HpChanged.Raise();
}

void Train::GetDamage(std::int32_t damageAmount) {
    // Health stops at zero: 5 health and 8 damage leave 0, not -3. Listeners hear of it before Die
    // changes the game state.
    _currentHealth = std::max(_currentHealth - static_cast<float>(damageAmount), 0.0f);
    HpChanged.Raise();
    if (_currentHealth <= 0.0f && !_isDead) Die();
}

void Train::Die() {
    if (_isDead) return;
    // Set before the state change, so a call to Die from a listener of that change returns at
    // once.
    _isDead = true;
    _gameStateManager->ChangeState(GameState::Fail);
}

}  // namespace Scripts::Train
