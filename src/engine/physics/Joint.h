#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

namespace engine {

class RigidBody;

// Joins the rigid body on its object to ConnectedBody() at Anchor(), as a ragdoll's limb is joined
// to its parent limb: the anchor stays put between them, and the limb may turn from the pose it
// had when the joint took hold by up to SwingLimit() degrees about either axis across its local
// Y (at most 85) and by up to TwistLimit() degrees about its local Y. The joint holds only while
// both bodies are simulated by the dynamics world (dynamic, with a solid collider); a ragdoll
// whose limbs are kinematic costs nothing, and the two joined bodies never collide.
class Joint final : public Component {
public:
    RigidBody* ConnectedBody() const { return _connected.Get(); }
    void SetConnectedBody(RigidBody* body);
    // In the object's local space; the origin by default.
    glm::vec3 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec3 anchor);
    // Degrees, 0 to 180 (the swing acts as at most 85); 45 and 30 by default. Throws
    // std::invalid_argument outside.
    float SwingLimit() const { return _swingLimit; }
    void SetSwingLimit(float degrees);
    float TwistLimit() const { return _twistLimit; }
    void SetTwistLimit(float degrees);

protected:
    // On enabling: the dynamics world joins the bodies once both are simulated.
    void Activated() override;
    // On disabling, deactivation or destruction: the bodies come apart.
    void Deactivated() override;

private:
    friend class PhysicsWorld;
    friend class DynamicsWorld;

    void Changed();

    Handle<RigidBody> _connected;
    glm::vec3 _anchor{0.0f};
    float _swingLimit = 45.0f;
    float _twistLimit = 30.0f;
};

}  // namespace engine
