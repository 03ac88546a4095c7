#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

namespace engine {

// Bullet's shape for a collider's shape. Boxes have no margin, so that overlaps are exact.
std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape);

}  // namespace engine
