/*
 * Each activation restores the label's opacity, then starts a rise and a fade that run side by
 * side over one lifeTime.
 */
#include "train/authoring/RisingLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenService.h"

namespace Scripts::authoring {

void RisingLabel::Activated() {
    // Only alpha is reset, so the label's own colour survives the fade.
    engine::Color color = _label.GetColor();
    color.a = 1.0f;
    _label.SetColor(color);
    engine::Transform& transform = GetTransform();
    Tweens().Move(transform, transform.Position() + glm::vec3(0.0f, settings.rise, 0.0f),
                  settings.lifeTime);
    engine::FadeWorldText(Tweens(), _label, 0.0f, settings.lifeTime).SetEase(engine::Ease::InQuad);
}

}  // namespace Scripts::authoring
