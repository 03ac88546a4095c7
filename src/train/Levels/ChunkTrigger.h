#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Scripts::Levels {

class LevelGeneration;

// The volume on a chunk that asks for the next chunk when the train reaches it, once.
class ChunkTrigger final : public engine::Component {
public:
    struct Links {
        engine::Transform* finishPosition = nullptr;  // where the next chunk is placed
    };

    explicit ChunkTrigger(const Links& links) : links(links) {}

    const Links links;

protected:
    void Inject(engine::Container& container) override;
    void TriggerEntered(engine::Collider& other) override;

private:
    LevelGeneration* _levelGeneration = nullptr;
    bool _isCreated = false;
};

}  // namespace Scripts::Levels
