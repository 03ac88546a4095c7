/*
 * Resizes and shifts the fill part to match its image's fill amount, after undoing the unit's
 * turn.
 */
#include "castle/WorldBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

void WorldBar::LateStep() {
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Fill == nullptr) return;
    // Keeps the scale above zero for an empty bar.
    const float fill = std::max(Fill->FillAmount(), 0.001f);
    engine::Transform& part = Fill->GetTransform();
    glm::vec3 scale = part.LocalScale();
    scale.x = fill * width;
    part.SetLocalScale(scale);
    glm::vec3 position = part.LocalPosition();
    // Holds the left end still: at width 1 and fill 0.25 the centre moves to -0.375 and the end
    // stays at -0.5.
    position.x = -(1.0f - fill) * width * 0.5f;
    part.SetLocalPosition(position);
}
