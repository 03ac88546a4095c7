/*
 * Computes the geometry of UI quads: ForImage cuts the rect and its texture coordinates together,
 * so a partial fill crops the picture instead of squeezing it, and Turned rotates single points
 * about the pivot.
 */
#include "engine/render/UiQuad.h"

#include <cmath>

namespace engine {

glm::vec2 UiQuad::Turned(glm::vec2 point) const {
    if (angle == 0.0f) return point;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec2 offset = point - pivot;
    return pivot + glm::vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
}

std::optional<UiQuad> UiQuad::ForImage(Rect rect, Color color, float fillAmount,
                                       Image::FillMethod method) {
    const glm::vec2 size = rect.Size();
    if (fillAmount <= 0.0f || color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return std::nullopt;
    }
    UiQuad quad{rect};
    quad.color = color;
    if (fillAmount >= 1.0f) return quad;
    switch (method) {
        case Image::FillMethod::Horizontal:
            quad.rect.max.x = rect.min.x + size.x * fillAmount;
            quad.uvMax.x = fillAmount;
            break;
        case Image::FillMethod::Vertical:
            quad.rect.max.y = rect.min.y + size.y * fillAmount;
            // v falls from 1 at the bottom to 0 at the top, so a fill of 0.25 keeps the lowest
            // quarter and ends at v = 0.75.
            quad.uvMax.y = 1.0f - fillAmount;
            break;
        case Image::FillMethod::Radial:
            quad.radialFill = fillAmount;
            break;
    }
    return quad;
}

}  // namespace engine
