#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "train/Levels/LevelChunks.h"
#include "train/Levels/LevelLocation.h"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Scripts::Train {
class Train;
}
namespace Scripts::Units {
class ZombieManager;
}

namespace Scripts::Levels {

class Chunk;

// Builds the level's track from its location's pieces: two straight chunks at load, one more
// each time the train reaches a chunk's trigger, never more than three alive.
class LevelGeneration final : public engine::Component {
public:
    static constexpr int MaxChunksCount = 3;

    engine::SceneObject* lightParent = nullptr;  // one child per location, in enum order
    std::array<LevelChunks, LevelLocationCount> chunks;
    engine::Transform* positionOne = nullptr;
    engine::Transform* positionTwo = nullptr;

    void SetLocation(LevelLocation location);
    void CreateChunk(const engine::Transform& targetPosition, bool isStraight);

    // Oldest first.
    const std::vector<engine::Handle<Chunk>>& CreatedChunks() const { return _createdChunks; }

protected:
    std::vector<engine::RequiredReference> RequiredReferences() const override {
        return {{"lightParent", lightParent},
                {"positionOne", positionOne},
                {"positionTwo", positionTwo}};
    }
    void Inject(engine::Container& container) override;

private:
    LevelLocation _location = LevelLocation::Wasteland;
    Train::Train* _train = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    std::vector<engine::Handle<Chunk>> _createdChunks;
};

}  // namespace Scripts::Levels
