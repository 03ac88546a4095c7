#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>

namespace engine {

class RigidBody;

// A collision shape on a scene object, placed by the object's world transform (lossy scale
// included) and offset by Center() in the object's local space. Enabled on an active object it
// takes part in the scene's physics world: a trigger reports contacts to both objects of every
// pair it touches, and queries find it. Belongs to the nearest rigid body on its object or a
// parent, if any; colliders of one body never touch each other.
class Collider : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    // The nearest active, enabled rigid body on this object or a parent; null when static.
    RigidBody* AttachedBody() const;

protected:
    // On enabling: joins the scene's physics world.
    void Activated() override;
    // On disabling, deactivation or destruction: leaves it, ending every contact it had.
    void Deactivated() override;
    // Subclasses call this when a size changes, so that the world rebuilds the shape.
    void ShapeChanged();
    // `length` when it is finite and not negative; otherwise throws std::invalid_argument(name).
    static float CheckedLength(float length, const char* name);

private:
    friend class PhysicsWorld;
    friend class ColliderProxy;

    // The shape in world units for the object's lossy scale; equal scales give equal shapes, so
    // that a collider turned at the same scale keeps its shape.
    virtual ColliderShape Shape(glm::vec3 lossyScale) const = 0;

    glm::vec3 _center{0.0f};
    bool _trigger = false;
    int _proxy = -1;  // index in the world while registered
};

}  // namespace engine
