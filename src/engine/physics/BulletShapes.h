#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

namespace engine {

// What a shape is for: overlap tests want boxes without a margin, so that overlaps are exact;
// simulated bodies want Bullet's margin inside the box, for steady contacts.
enum class ShapeMargin { None, Dynamic };

// Bullet's shape for a collider's shape.
std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape,
                                               ShapeMargin margin = ShapeMargin::None);

// The overlap tests' shape (no margin), shared by every collider of that shape that holds it:
// a crowd of one template has one shape, not one per member. Nothing may change it.
std::shared_ptr<const btConvexShape> SharedBulletShape(const ColliderShape& shape);

}  // namespace engine
