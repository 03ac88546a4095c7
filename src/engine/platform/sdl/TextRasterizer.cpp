/*
 * Renders UTF-8 strings through SDL_ttf into tightly packed RGBA textures. The constructor starts
 * the library only when a font file is given and drops the path if that fails, so after
 * construction a set _fontFile also means that the library runs. Render gets its font from
 * FontOfSize, which keeps opened fonts in _fonts until the destructor, then converts the drawn
 * surface and copies it out. Font and drawing failures share _failureLogged, so only the first of
 * either is logged.
 */
#include "engine/platform/sdl/TextRasterizer.h"

#include "engine/util/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int MinimumPixelSize = 1;
constexpr int MaximumPixelSize = 512;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, FreeSurface>;

int WrapAlignment(TextRasterizer::LineAlignment alignment) {
    switch (alignment) {
        case TextRasterizer::LineAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextRasterizer::LineAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextRasterizer::LineAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextRasterizer::TextRasterizer(std::optional<std::filesystem::path> fontFile)
    : _fontFile(std::move(fontFile)) {
    if (!_fontFile) {
        Log::Error(
            "no font found (install fonts-dejavu-core, or name a font file): text is not drawn");
        return;
    }
    _started = TTF_Init() == 0;
    if (!_started) {
        Log::Error("the font library does not start ({}): text is not drawn", TTF_GetError());
        _fontFile.reset();
    }
}

TextRasterizer::~TextRasterizer() {
    // Fonts are closed before TTF_Quit, which ends the library they belong to. Null entries are
    // sizes that failed to open.
    for (const auto& [size, font] : _fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (_started) TTF_Quit();
}

TTF_Font* TextRasterizer::FontOfSize(int pixelSize) {
    // A size that fails to open stays in the map as null, so later calls return null at once
    // instead of trying the file again.
    const auto [slot, added] = _fonts.try_emplace(pixelSize, nullptr);
    if (added) {
        slot->second = TTF_OpenFont(_fontFile->c_str(), pixelSize);
        if (slot->second == nullptr && !_failureLogged) {
            Log::Error("font '{}' does not open: {}", _fontFile->string(), TTF_GetError());
            _failureLogged = true;
        }
    }
    return slot->second;
}

Texture TextRasterizer::Render(const std::string& text, int pixelSize, int wrapWidth,
                               LineAlignment alignment) {
    if (!_fontFile || text.empty()) return {};
    // A size of 0 becomes 1 and 2000 becomes 512, which also limits _fonts to 512 entries.
    TTF_Font* font = FontOfSize(std::clamp(pixelSize, MinimumPixelSize, MaximumPixelSize));
    if (font == nullptr) return {};
    // The alignment stays set on the cached font, so each call has to set its own.
    TTF_SetFontWrappedAlign(font, WrapAlignment(alignment));
    // A negative width would turn into a huge Uint32; it is treated as 0 instead.
    const SurfacePointer drawn(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(wrapWidth, 0))));
    // RGBA32 puts the bytes in R, G, B, A order on either endianness. A failed drawing passes
    // through as null, so one check covers both steps.
    const SurfacePointer rgba(
        drawn ? SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (rgba == nullptr) {
        if (!_failureLogged) {
            Log::Error("text '{}' cannot be drawn: {}", text, TTF_GetError());
            _failureLogged = true;
        }
        return {};
    }
    Texture picture{rgba->w, rgba->h, {}};
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    picture.pixels.resize(rowBytes * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are copied singly because the surface may pad them: at width 5 a row has 20 bytes,
        // and with a pitch of 32 row 2 is read from byte 64 and written at byte 40.
        std::memcpy(picture.pixels.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(row), rowBytes);
    }
    return picture;
}

}  // namespace engine
