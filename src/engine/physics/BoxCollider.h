#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of Size() in the object's local space, around Center().
class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return _size; }
    // Throws std::invalid_argument for a negative or non-finite size.
    void SetSize(glm::vec3 size);

private:
    ColliderShape Shape(glm::vec3 lossyScale) const override;

    glm::vec3 _size{1.0f};
};

}  // namespace engine
