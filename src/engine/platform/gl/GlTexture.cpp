/*
 * Holds one GL texture for the life of the object, filled from a picture on construction and bound
 * by Bind. The GL context must be current when it is made and destroyed, and construction leaves
 * the new texture bound.
 */
#include "engine/platform/gl/GlTexture.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr std::uint8_t OpaqueWhite[4] = {255, 255, 255, 255};

}  // namespace

GlTexture::GlTexture(const Texture& picture) : _size(picture.width, picture.height) {
    // A picture whose pixels do not match its size is drawn as plain white, so the tint shows.
    const bool whole = picture.width > 0 && picture.height > 0 &&
                       picture.pixels.size() == static_cast<size_t>(picture.width) *
                                                    static_cast<size_t>(picture.height) * 4;
    // The upload reads width x height x 4 bytes, so the size shrinks to the single texel that
    // OpaqueWhite holds.
    if (!whole) _size = {1, 1};
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 whole ? picture.pixels.data() : OpaqueWhite);
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &_texture);
}

void GlTexture::Bind() const {
    glBindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace engine
