#pragma once

#include "engine/core/Template.h"

#include <memory>

namespace Scripts::Levels {

// The three track pieces of one location.
class LevelChunks final {
public:
    const engine::Template& StraightChunk() const { return *straightChunk; }
    // Turn, second turn or straight, one third each.
    const engine::Template& RandomChunk() const;

    std::shared_ptr<const engine::Template> straightChunk;
    std::shared_ptr<const engine::Template> turnChunk;
    std::shared_ptr<const engine::Template> turnTwoChunk;
};

}  // namespace Scripts::Levels
