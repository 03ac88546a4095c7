/*
 * Extends the track as the train advances, asking LevelGeneration for a randomly drawn piece at
 * this chunk's finish.
 */
#include "train/Levels/ChunkTrigger.h"

#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "train/Levels/LevelGeneration.h"
#include "train/Train/Train.h"

namespace Scripts::Levels {

void ChunkTrigger::Inject(engine::Container& container) {
    _levelGeneration = &container.Resolve<LevelGeneration>();
}

void ChunkTrigger::TriggerEntered(engine::Collider& other) {
    // Anything without a Train component is ignored and does not use up the single request.
    if (_isCreated || other.GetObject().GetComponent<Train::Train>() == nullptr) return;
    _levelGeneration->CreateChunk(*links.finishPosition, false);
    _isCreated = true;
}

}  // namespace Scripts::Levels
