#include "train/Train/Train.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Train/ChunkMovement.h"

#include <algorithm>

namespace Scripts::Train {

using Game_States::GameState;

void Train::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void Train::Created() {
    _chunkMovement = GetComponent<ChunkMovement>();
}

void Train::Started() {
    UpdateMaxHealth();
    _gameStateManager->AttackStarted.Subscribe(*this, [this] {
        _startPlayTime = static_cast<float>(GetTime().GameTime());
        _chunkMovement->SetSpeed(settings.gameSpeed);
    });
    _gameStateManager->Fail.Subscribe(*this, [this] { _chunkMovement->ChangeState(false); });
    StartRoutine(StartRolling());
}

engine::Routine Train::StartRolling() {
    co_await engine::WaitSeconds{RollDelay};
    _chunkMovement->ChangeState(true);
    _chunkMovement->SetSpeed(settings.menuSpeed);
}

void Train::Step() {
    if (_gameStateManager->CurrentState() != GameState::Battle) return;
    const float battleTime = static_cast<float>(GetTime().GameTime()) - _startPlayTime;
    DistanceChanged.Raise(settings.speedForDistance * battleTime);
}

float Train::TrainSpeed() const {
    return _chunkMovement->MovementSpeed();
}

void Train::InitMotion(Levels::Chunk& firstChunk) {
    _chunkMovement->Init(firstChunk);
}

// Every call refills the train to its full health.
void Train::UpdateMaxHealth() {
    _maxHealth = settings.health;
    _currentHealth = _maxHealth;
    HpChanged.Raise();
}

void Train::GetDamage(std::int32_t damageAmount) {
    _currentHealth = std::max(_currentHealth - static_cast<float>(damageAmount), 0.0f);
    HpChanged.Raise();
    if (_currentHealth <= 0.0f && !_isDead) Die();
}

void Train::Die() {
    if (_isDead) return;
    _isDead = true;
    _gameStateManager->ChangeState(GameState::Fail);
}

}  // namespace Scripts::Train
