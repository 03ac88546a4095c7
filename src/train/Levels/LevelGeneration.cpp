/*
 * Builds the track ahead and removes it behind. SetLocation comes first: it selects the piece set,
 * lays two straight pieces, switches the lights and puts the zombies and the train on their
 * starting pieces. From then on ChunkTrigger calls CreateChunk, which links each new piece to the
 * last one and keeps the list within MaxChunksCount.
 */
#include "train/Levels/LevelGeneration.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "train/Levels/Chunk.h"
#include "train/Train/Train.h"
#include "train/Units/ZombieManager.h"

namespace Scripts::Levels {

void LevelGeneration::Inject(engine::Container& container) {
    _train = &container.Resolve<Train::Train>();
    _zombieManager = &container.Resolve<Units::ZombieManager>();
}

void LevelGeneration::SetLocation(LevelLocation location) {
    _location = location;
    CreateChunk(*links.positionOne, true);
    CreateChunk(*links.positionTwo, true);
    engine::Transform& lights = links.lightParent->GetTransform();
    for (int k = 0; k < lights.ChildCount(); ++k) {
        engine::SceneObject& light = lights.GetChild(k).Object();
        light.SetActive(false);
        // Matches by child index, so the lights must be in the order of LevelLocation's values.
        if (k == static_cast<int>(location)) light.SetActive(true);
    }
    // The zombie group starts one chunk behind the train.
    _zombieManager->InitMotion(*_createdChunks[0]);
    // Indices 0 and 1 are the pieces laid above only if the list was empty on entry.
    _train->InitMotion(*_createdChunks[1]);
}

void LevelGeneration::CreateChunk(const engine::Transform& targetPosition, bool isStraight) {
    const LevelChunks& pieces = settings.chunks[static_cast<size_t>(_location)];
    const engine::Template& piece = isStraight ? pieces.StraightChunk() : pieces.RandomChunk();
    engine::SceneObject& created = GetScene().Instantiate(
        piece, targetPosition.Position(), targetPosition.Rotation(), &GetTransform());
    Chunk* chunk = created.GetComponent<Chunk>();
    // Linking comes before the trimming below, so a removed piece's path already leads on.
    if (!_createdChunks.empty() && _createdChunks.back())
        _createdChunks.back()->SetNextChunk(*chunk);
    _createdChunks.emplace_back(chunk);
    // One piece is added per call, so removing one is enough to hold the limit.
    if (static_cast<int>(_createdChunks.size()) > MaxChunksCount) {
        if (Chunk* oldest = _createdChunks.front().Get()) GetScene().Destroy(oldest->GetObject());
        _createdChunks.erase(_createdChunks.begin());
    }
}

}  // namespace Scripts::Levels
