#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around Center(); the largest axis of the object's scale scales its radius.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    // Throws std::invalid_argument for a negative or non-finite radius.
    void SetRadius(float radius);

private:
    ColliderShape Shape(glm::vec3 lossyScale) const override;

    float _radius = 0.5f;
};

}  // namespace engine
