#include "train/Train/ChunkMovement.h"

#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "train/Levels/Chunk.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Scripts::Train {

void ChunkMovement::Init(Levels::Chunk& firstChunk) {
    _currentChunk = firstChunk;
    _currentChunkProgress = firstChunk.GetCurrentProgress(GetTransform().Position());
    GetTransform().SetPosition(firstChunk.GetPoint(_currentChunkProgress));
}

void ChunkMovement::Step() {
    if (!_isMoving) return;
    const float frameTime = GetTime().DeltaTime();
    if (!AdvanceProgress(frameTime)) return;
    const glm::vec3 point = _currentChunk->GetPoint(_currentChunkProgress);
    glm::vec3 direction = point - GetTransform().Position();
    const float distance = glm::length(direction);
    direction = distance > 1e-5f ? direction / distance : glm::vec3(0.0f);
    if (mirrorRotation) direction = -direction;
    Turn(direction, frameTime);
    GetTransform().SetPosition(point);
}

bool ChunkMovement::AdvanceProgress(float frameTime) {
    if (!_currentChunk) {
        if (!_reportedStall)
            engine::ReportFault("'{}' rides a chunk that no longer exists", GetObject().Name());
        _reportedStall = true;
        return false;
    }
    _currentChunkProgress += frameTime * movementSpeed / _currentChunk->Length();
    if (_currentChunkProgress > 1.0f) {
        // The remainder carries over as a curve parameter, without rescaling to the new length.
        if (!_currentChunk->nextChunk) {
            // The track has not been built this far: wait at the end of the piece.
            _currentChunkProgress = 1.0f;
            return true;
        }
        _currentChunkProgress -= 1.0f;
        _currentChunk = _currentChunk->nextChunk;
    }
    return true;
}

void ChunkMovement::Turn(glm::vec3 direction, float frameTime) {
    const float yaw = std::atan2(direction.x, direction.z);
    const glm::quat target = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat current = GetTransform().Rotation();
    const float dot = glm::dot(current, target);
    if (std::abs(dot) > 0.999999f) return;
    const float factor = std::clamp(frameTime * 10.0f, 0.0f, 0.99f);
    // The shorter way round: q and -q are the same rotation.
    const glm::quat to = dot < 0.0f ? -target : target;
    GetTransform().SetRotation(glm::normalize(current + (to - current) * factor));
}

}  // namespace Scripts::Train
