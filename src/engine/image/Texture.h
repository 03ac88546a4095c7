#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image in memory, rows from the top; the renderer uploads it when first drawn.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace engine
