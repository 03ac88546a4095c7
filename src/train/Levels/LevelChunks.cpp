/*
 * Draws a track piece for the current location; the default branch takes the draw of 2, the
 * straight piece.
 */
#include "train/Levels/LevelChunks.h"

#include "engine/util/Random.h"

namespace Scripts::Levels {

const engine::Template& LevelChunks::RandomChunk() const {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return *turnChunk;
        case 1:
            return *turnTwoChunk;
        default:
            return *straightChunk;
    }
}

}  // namespace Scripts::Levels
