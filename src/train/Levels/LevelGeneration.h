#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "train/Levels/LevelChunks.h"
#include "train/Levels/LevelLocation.h"

#include <array>
#include <utility>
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

    struct Settings {
        std::array<LevelChunks, LevelLocationCount> chunks;  // the pieces of each location
    };
    struct Links {
        engine::SceneObject* lightParent = nullptr;  // one child per location, in enum order
        engine::Transform* positionOne = nullptr;
        engine::Transform* positionTwo = nullptr;
    };

    LevelGeneration(Settings settings, const Links& links)
        : settings(std::move(settings)), links(links) {}

    const Settings settings;
    const Links links;

    void SetLocation(LevelLocation location);
    void CreateChunk(const engine::Transform& targetPosition, bool isStraight);

    // Oldest first.
    const std::vector<engine::Handle<Chunk>>& CreatedChunks() const { return _createdChunks; }

protected:
    std::vector<engine::RequiredReference> RequiredReferences() const override {
        return {{"lightParent", links.lightParent},
                {"positionOne", links.positionOne},
                {"positionTwo", links.positionTwo}};
    }
    void Inject(engine::Container& container) override;

private:
    LevelLocation _location = LevelLocation::Wasteland;
    Train::Train* _train = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    std::vector<engine::Handle<Chunk>> _createdChunks;
};

}  // namespace Scripts::Levels
