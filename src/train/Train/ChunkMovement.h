#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Scripts::Levels {
class Chunk;
}

namespace Scripts::Train {

// Carries its object along the chain of chunks at a speed, turning it to face its way.
class ChunkMovement final : public engine::Component {
public:
    float movementSpeed = 0.0f;
    bool mirrorRotation = false;  // face against the direction of travel

    void Init(Levels::Chunk& firstChunk);
    void SetSpeed(float targetSpeed) { movementSpeed = targetSpeed; }
    void ChangeState(bool isMoving) { _isMoving = isMoving; }
    bool IsMoving() const { return _isMoving; }
    float MovementSpeed() const { return movementSpeed; }
    Levels::Chunk* CurrentChunk() const { return _currentChunk.Get(); }
    float CurrentChunkProgress() const { return _currentChunkProgress; }

protected:
    void Step() override;

private:
    // True when the mover may go on: a chunk to ride, and a successor once past its end.
    bool AdvanceProgress(float frameTime);

    engine::Handle<Levels::Chunk> _currentChunk;
    float _currentChunkProgress = 0.0f;
    bool _isMoving = false;
    bool _reportedStall = false;
};

}  // namespace Scripts::Train
