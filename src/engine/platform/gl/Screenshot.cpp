/*
 * Reads the drawn frame out of GL into a picture and writes pictures as PNG files. ReadBackBuffer
 * gives tightly packed RGBA rows from the top, the form WritePng checks for before it encodes. The
 * two share no state; the first needs the GL context current.
 */
#include "engine/platform/gl/Screenshot.h"

#include "engine/util/Log.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

Texture Screenshot::ReadBackBuffer(glm::ivec2 size) {
    // A negative size becomes 0 and gives an empty picture, which WritePng then refuses.
    Texture picture{std::max(size.x, 0), std::max(size.y, 0), {}};
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<size_t>(picture.height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.pixels.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: of three rows, row 0 takes
    // source row 3 - 1 - 0 = 2.
    for (int row = 0; row < picture.height; ++row) {
        std::memcpy(picture.pixels.data() + rowBytes * static_cast<size_t>(row),
                    bottomUp.data() + rowBytes * static_cast<size_t>(picture.height - 1 - row),
                    rowBytes);
    }
    // Blending can leave any alpha in the back buffer, and the PNG would show it as transparency.
    for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    return picture;
}

bool Screenshot::WritePng(const std::filesystem::path& file, const Texture& picture) {
    // The encoder reads width * height * 4 bytes without knowing the vector's length, so a
    // mismatch must stop here.
    const size_t expected = static_cast<size_t>(std::max(picture.width, 0)) *
                            static_cast<size_t>(std::max(picture.height, 0)) * 4;
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
        Log::Error("screenshot '{}' not written: the picture is {} x {} with {} bytes",
                   file.string(), picture.width, picture.height, picture.pixels.size());
        return false;
    }
    // Encoded in memory and written here: stb's own file writer ignores failed writes (a full
    // disk), and a screenshot asked for must not be reported written when it is not.
    std::vector<char> png;
    // Appends rather than assigns, so it holds whether the encoder hands over its output in one
    // piece or several.
    const auto append = [](void* bytes, void* data, int size) {
        auto* out = static_cast<std::vector<char>*>(bytes);
        out->insert(out->end(), static_cast<const char*>(data),
                    static_cast<const char*>(data) + size);
    };
    const bool encoded = stbi_write_png_to_func(append, &png, picture.width, picture.height, 4,
                                                picture.pixels.data(), picture.width * 4) != 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a write that fails only then shows in the
    // stream's state tested below.
    out.close();
    if (!encoded || !out) {
        Log::Error("screenshot '{}' cannot be written", file.string());
        return false;
    }
    Log::Info("screenshot written to '{}'", file.string());
    return true;
}

}  // namespace engine
