#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's Y axis around Center(): Height() from end to end, caps
// included. The larger of the X and Z scale scales its radius, the Y scale its height.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    // Throws std::invalid_argument for a negative or non-finite radius.
    void SetRadius(float radius);
    float Height() const { return _height; }
    // Throws std::invalid_argument for a negative or non-finite height.
    void SetHeight(float height);

private:
    ColliderShape Shape(glm::vec3 lossyScale) const override;

    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
