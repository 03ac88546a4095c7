#pragma once

#include "engine/image/Texture.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct _TTF_Font;

namespace engine {

// Draws text into pictures with SDL_ttf, from one font file at any pixel size.
class TextRasterizer final {
public:
    enum class LineAlignment { Left, Center, Right };

    // Without a usable font file it draws nothing, and the log says so once.
    explicit TextRasterizer(std::optional<std::filesystem::path> fontFile);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool HasFont() const { return _fontFile.has_value(); }

    // White text with its coverage in alpha, rows from the top. Lines break at spaces to fit
    // `wrapWidth` pixels (0 breaks only at newlines) and line up as asked. An empty picture for
    // empty text, or when it cannot be drawn (the log says why, once).
    Texture Render(const std::string& text, int pixelSize, int wrapWidth, LineAlignment alignment);

private:
    _TTF_Font* FontOfSize(int pixelSize);

    std::optional<std::filesystem::path> _fontFile;
    std::map<int, _TTF_Font*> _fonts;
    bool _started = false;
    bool _failureLogged = false;
};

}  // namespace engine
