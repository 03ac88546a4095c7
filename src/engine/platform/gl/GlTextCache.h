#pragma once

#include "engine/platform/gl/GlTexture.h"
#include "engine/platform/sdl/TextRasterizer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Text drawn into GPU textures and kept while it goes on being shown: a text not asked for
// during a frame is freed when that frame ends, so a changing counter leaves nothing behind.
class GlTextCache final {
public:
    explicit GlTextCache(TextRasterizer& rasterizer) : _rasterizer(rasterizer) {}

    // Null when the text draws nothing.
    const GlTexture* Get(const std::string& text, int pixelSize, int wrapWidth,
                         TextRasterizer::LineAlignment alignment);
    void EndFrame();

private:
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        bool used = false;
    };

    TextRasterizer& _rasterizer;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
