/*
 * Starts one endless tween between the object's initial scale and maxScale times that scale.
 */
#include "train/Helpers/ScaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

namespace Scripts::Helpers {

void ScaleAnimation::Started() {
    engine::Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    // Yoyo plays each leg backwards in turn, hence the half: an animationSpeed of 1 gives 0.5 s up
    // and 0.5 s down.
    Tweens()
        .ScaleLocal(transform, scale * settings.maxScale, settings.animationSpeed * 0.5f)
        .SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear)
        .SetUnscaled();
}

}  // namespace Scripts::Helpers
