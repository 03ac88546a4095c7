#include "engine/render/UiQuad.h"

namespace engine {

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
            quad.uvMax.y = 1.0f - fillAmount;
            break;
        case Image::FillMethod::Radial:
            quad.radialFill = fillAmount;
            break;
    }
    return quad;
}

}  // namespace engine
