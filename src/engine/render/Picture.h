#pragma once

#include "engine/image/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

// A picture for UI images: a whole texture and the pivot it is placed by (0..1 on each axis).
struct Picture {
    std::shared_ptr<const Texture> texture;
    glm::vec2 pivot{0.5f, 0.5f};

    static Picture FromTexture(std::shared_ptr<const Texture> texture,
                               glm::vec2 pivot = {0.5f, 0.5f}) {
        return Picture{std::move(texture), pivot};
    }
};

}  // namespace engine
