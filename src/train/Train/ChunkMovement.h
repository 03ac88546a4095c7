#pragma once

#include "engine/core/Component.h"
#include "train/Helpers/YawTurn.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Scripts::Levels {
class Chunk;
class ChunkPath;
}  // namespace Scripts::Levels

namespace Scripts::Train {

// Carries its object along the chain of chunks at a speed, turning it to face its way.
class ChunkMovement final : public engine::Component {
public:
    float movementSpeed = 0.0f;
    bool mirrorRotation = false;  // face against the direction of travel

    void Init(Levels::Chunk& firstChunk);
    // On a chunk as another rider knows it, which may have been removed since.
    void Init(std::shared_ptr<const Levels::ChunkPath> firstChunk);
    void SetSpeed(float targetSpeed) { movementSpeed = targetSpeed; }
    void ChangeState(bool isMoving) { _isMoving = isMoving; }
    bool IsMoving() const { return _isMoving; }
    float MovementSpeed() const { return movementSpeed; }
    // Null once the generator has removed the chunk, which the mover goes on riding.
    Levels::Chunk* CurrentChunk() const;
    const std::shared_ptr<const Levels::ChunkPath>& CurrentPath() const { return _currentChunk; }
    float CurrentChunkProgress() const { return _currentChunkProgress; }

protected:
    void Step() override;

private:
    // True when the mover has a chunk to ride; past the end of one without a successor yet,
    // it waits at the end.
    bool AdvanceProgress(float frameTime);
    // The rotation that faces along the direction's horizontal part.
    const glm::quat& Facing(glm::vec3 direction);

    std::shared_ptr<const Levels::ChunkPath> _currentChunk;
    float _currentChunkProgress = 0.0f;
    // The last direction faced and its rotation, kept: a rider on a straight piece faces the same
    // way frame after frame.
    glm::vec2 _facedDirection{0.0f};
    glm::quat _facing = Helpers::YawRotation(Helpers::YawOf(glm::vec3(0.0f)));
    bool _isMoving = false;
    bool _reportedStall = false;
};

}  // namespace Scripts::Train
