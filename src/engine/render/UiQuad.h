#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// One tinted, textured rectangle of the UI pass in screen pixels. Texture coordinates follow
// the pictures' rows from the top: v is 1 at the bottom edge and 0 at the top.
struct UiQuad {
    Rect rect;
    // At rect.min (bottom left) and at rect.max (top right).
    glm::vec2 uvMin{0.0f, 1.0f};
    glm::vec2 uvMax{1.0f, 0.0f};
    Color color{1.0f};
    // Radial fills keep the whole rect and cut it in the shader: clockwise from the top, this
    // fraction of the turn is drawn. 1 draws it all.
    float radialFill = 1.0f;
    // Radians counter-clockwise about `pivot` (screen pixels) by which the rect is turned.
    float angle = 0.0f;
    glm::vec2 pivot{0.0f};

    // Where a point of the unturned rect is drawn.
    glm::vec2 Turned(glm::vec2 point) const;

    // An image's rect, partly filled as it asks; nothing when nothing of it would show.
    static std::optional<UiQuad> ForImage(Rect rect, Color color, float fillAmount,
                                          Image::FillMethod method);
};

}  // namespace engine
