#pragma once

#include "engine/net/DownloadResult.h"

#include <cstdint>
#include <span>

namespace engine {

// Decodes a picture file in memory (PNG, JPEG, BMP, GIF, TGA) into an RGBA8 texture.
class TextureDecoder final {
public:
    // Fails, without decoding, for data that is not a picture or a picture of more than
    // `maxPixels` pixels.
    static DownloadResult Decode(std::span<const std::uint8_t> bytes, long long maxPixels);
};

}  // namespace engine
