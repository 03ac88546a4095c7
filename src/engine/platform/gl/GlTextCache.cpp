/*
 * Keeps one entry per text and layout, marked when asked for; EndFrame drops the unmarked ones and
 * clears the marks for the next frame.
 */
#include "engine/platform/gl/GlTextCache.h"

#include <fmt/format.h>

namespace engine {

const GlTexture* GlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                  TextRasterizer::LineAlignment alignment) {
    // The text goes last, so a bar inside it cannot be mistaken for a separator.
    const std::string key =
        fmt::format("{}|{}|{}|{}", pixelSize, wrapWidth, static_cast<int>(alignment), text);
    const auto [slot, added] = _entries.try_emplace(key);
    Entry& entry = slot->second;
    entry.used = true;
    if (added) {
        const Texture picture = _rasterizer.Render(text, pixelSize, wrapWidth, alignment);
        // An empty picture leaves a null texture in the entry, so the text is not rasterized again
        // while it stays in use.
        if (!picture.pixels.empty()) entry.texture = std::make_unique<GlTexture>(picture);
    }
    return entry.texture.get();
}

void GlTextCache::EndFrame() {
    std::erase_if(_entries, [](const auto& item) { return !item.second.used; });
    for (auto& [key, entry] : _entries) entry.used = false;
}

}  // namespace engine
