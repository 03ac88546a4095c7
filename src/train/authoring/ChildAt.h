#pragma once

#include "engine/core/Scene.h"

#include <glm/glm.hpp>

namespace Scripts::authoring {

// A new empty child of `parent` at a local position.
inline engine::SceneObject& ChildAt(engine::SceneObject& parent, const char* name,
                                    glm::vec3 localPosition) {
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

}  // namespace Scripts::authoring
