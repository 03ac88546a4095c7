/*
 * Works out where and how large a camera shows a label, and fades labels through tweens that read
 * and write the colour's alpha.
 */
#include "engine/render/WorldText.h"

#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

namespace engine {

void WorldText::SetSize(float size) {
    _size = std::max(size, 0.0f);
}

std::optional<WorldText::OnScreen> WorldText::SeenBy(const Camera& camera) const {
    if (_text.empty() || !(_color.a > 0.0f)) return std::nullopt;
    const Transform& transform = GetTransform();
    const glm::vec3 screen = camera.WorldToScreenPoint(transform.Position());
    if (!(screen.z >= camera.NearClipPlane())) return std::nullopt;
    const float height = _size * transform.LossyScale().y;
    // A size of 0.5 on an object scaled by 2 is 1 unit high, so at 40 pixels per unit the letters
    // measure 40 pixels.
    return OnScreen{glm::vec2(screen), height * camera.PixelsPerUnitAt(screen.z), screen.z};
}

Tween& FadeWorldText(TweenService& tweens, WorldText& label, float alpha, float duration) {
    return tweens.To<float>(
        label.Life(), [&label] { return label.GetColor().a; },
        [&label](float value) {
            // Reads the colour afresh at each update, so a tint set during the fade is kept.
            Color color = label.GetColor();
            color.a = value;
            label.SetColor(color);
        },
        alpha, duration);
}

}  // namespace engine
