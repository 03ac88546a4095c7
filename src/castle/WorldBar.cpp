#include "castle/WorldBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

void WorldBar::LateStep() {
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Fill == nullptr) return;
    const float fill = std::max(Fill->FillAmount(), 0.001f);
    engine::Transform& part = Fill->GetTransform();
    part.SetLocalScale({fill, 1.0f, 1.0f});
    glm::vec3 position = part.LocalPosition();
    position.x = -(1.0f - fill) * width * 0.5f;
    part.SetLocalPosition(position);
}
