/*
 * Turns a ColliderShape into the matching Bullet shape, which the caller owns. The margin choice
 * affects boxes only.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape, ShapeMargin margin) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = shape.halfExtents;
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            if (margin == ShapeMargin::None) box->setMargin(0);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet measures a capsule's height between the centres of its end spheres, so both
            // radii come off: height 2 with radius 0.5 gives 1. A height below the diameter is
            // clamped to 0, which leaves a sphere.
            return std::make_unique<btCapsuleShape>(
                shape.radius, std::max(shape.height - 2.0f * shape.radius, 0.0f));
    }
    // Reached only by a kind outside the three above.
    return nullptr;
}

}  // namespace engine
