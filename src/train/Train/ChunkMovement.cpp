#include "train/Train/ChunkMovement.h"

#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "train/Helpers/YawTurn.h"
#include "train/Levels/Chunk.h"
#include "train/Levels/ChunkPath.h"

#include <cstring>

namespace Scripts::Train {

void ChunkMovement::Init(Levels::Chunk& firstChunk) {
    Init(firstChunk.Path());
}

void ChunkMovement::Init(std::shared_ptr<const Levels::ChunkPath> firstChunk) {
    _currentChunk = std::move(firstChunk);
    _currentChunkProgress = _currentChunk->GetCurrentProgress(GetTransform().Position());
    // Snaps the object onto the path, at the point found for its position.
    GetTransform().SetPosition(_currentChunk->GetPoint(_currentChunkProgress));
}

Levels::Chunk* ChunkMovement::CurrentChunk() const {
    return _currentChunk ? _currentChunk->LiveChunk() : nullptr;
}

void ChunkMovement::Step() {
    if (!_isMoving) return;
    const float frameTime = GetTime().DeltaTime();
    if (!AdvanceProgress(frameTime)) return;
    engine::Transform& transform = GetTransform();
    const glm::vec3 point = _currentChunk->GetPoint(_currentChunkProgress);
    glm::vec3 direction = point - transform.Position();
    const float distance = glm::length(direction);
    direction = distance > 1e-5f ? direction / distance : glm::vec3(0.0f);
    if (mirrorRotation) direction = -direction;
    // Turned and moved in one change, as a turn followed by a move would leave it.
    if (const std::optional<glm::quat> turned =
            Helpers::TurnedToward(transform.Rotation(), Facing(direction), frameTime)) {
        transform.SetPositionAndRotation(point, *turned);
    } else {
        transform.SetPosition(point);
    }
}

const glm::quat& ChunkMovement::Facing(glm::vec3 direction) {
    // Equal in every bit, the horizontal part gives the same yaw.
    const glm::vec2 horizontal(direction.x, direction.z);
    if (std::memcmp(&horizontal, &_facedDirection, sizeof horizontal) != 0) {
        _facedDirection = horizontal;
        _facing = Helpers::YawRotation(Helpers::YawOf(direction));
    }
    return _facing;
}

bool ChunkMovement::AdvanceProgress(float frameTime) {
    if (!_currentChunk) {
        // Reports the stall once, not on every frame.
        if (!_reportedStall)
            engine::ReportFault("'{}' moves without a chunk to ride", GetObject().Name());
        _reportedStall = true;
        return false;
    }
    // Dividing by the length turns distance into progress: speed 5 for 0.02 seconds on a length of
    // 20 adds 0.005.
    _currentChunkProgress += frameTime * movementSpeed / _currentChunk->Length();
    if (_currentChunkProgress > 1.0f) {
        // The remainder carries over as a curve parameter, without rescaling to the new length.
        if (!_currentChunk->Next()) {
            // The track has not been built this far: wait at the end of the piece.
            _currentChunkProgress = 1.0f;
            return true;
        }
        // A progress of 1.03 continues at 0.03 on the next piece.
        _currentChunkProgress -= 1.0f;
        _currentChunk = _currentChunk->Next();
    }
    return true;
}

}  // namespace Scripts::Train
