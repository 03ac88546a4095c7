#include "train/Units/ZombieManager.h"

#include "engine/core/Container.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"

namespace Scripts::Units {

void ZombieManager::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _train = &container.Resolve<Train::Train>();
}

void ZombieManager::Created() {
    _chunkMovement = GetComponent<Train::ChunkMovement>();
}

void ZombieManager::Started() {
    // Runs after the train's own handler (the scene creates the train first), so the speed
    // copied is the battle speed the train has just set.
    _gameStateManager->AttackStarted.Subscribe(
        *this, [this] { _chunkMovement->SetSpeed(_train->TrainSpeed()); });
    _gameStateManager->Fail.Subscribe(*this, [this] { _chunkMovement->ChangeState(false); });
    StartRoutine(StartFollowing());
}

engine::Routine ZombieManager::StartFollowing() {
    co_await engine::WaitSeconds{FollowDelay};
    _chunkMovement->ChangeState(true);
    _chunkMovement->SetSpeed(_train->TrainSpeed());
}

void ZombieManager::InitMotion(Levels::Chunk& firstChunk) {
    _chunkMovement->Init(firstChunk);
}

}  // namespace Scripts::Units
