#pragma once

#include "engine/image/Texture.h"

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture uploaded to the GPU, rows from the top at texture coordinate 0, smoothly
// filtered and clamped at its edges.
class GlTexture final {
public:
    explicit GlTexture(const Texture& picture);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Bind() const;
    glm::ivec2 Size() const { return _size; }

private:
    unsigned _texture = 0;
    glm::ivec2 _size{0};
};

}  // namespace engine
