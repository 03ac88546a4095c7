#pragma once

#include "engine/core/Component.h"

namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class Chunk;
}
namespace Scripts::Train {
class ChunkMovement;
class Train;
}  // namespace Scripts::Train

namespace Scripts::Units {

// Travels along the track behind the train at the train's speed; the zombies start from it.
class ZombieManager final : public engine::Component {
public:
    static constexpr float FollowDelay = 0.2f;  // seconds of game time before the group follows

    void InitMotion(Levels::Chunk& firstChunk);

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;

private:
    engine::Routine StartFollowing();

    Train::ChunkMovement* _chunkMovement = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Train::Train* _train = nullptr;
};

}  // namespace Scripts::Units
