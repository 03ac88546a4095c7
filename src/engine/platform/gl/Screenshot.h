#pragma once

#include "engine/image/Texture.h"

#include <glm/glm.hpp>

#include <filesystem>

namespace engine {

// Pictures of what the window shows.
class Screenshot final {
public:
    // The frame being drawn, read from the back buffer (so before the swap), opaque, rows from
    // the top.
    static Texture ReadBackBuffer(glm::ivec2 size);
    // False, with an error in the log, when the picture is malformed or the file cannot be
    // written.
    static bool WritePng(const std::filesystem::path& file, const Texture& picture);
};

}  // namespace engine
