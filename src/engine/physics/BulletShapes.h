#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>
#include <utility>

namespace engine {

// What a shape is for: overlap tests want boxes without a margin, so that overlaps are exact;
// simulated bodies want Bullet's margin inside the box, for steady contacts.
enum class ShapeMargin { None, Dynamic };

// Bullet's shape for a collider's shape.
std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape,
                                               ShapeMargin margin = ShapeMargin::None);

// The overlap tests' Bullet shape (no margin) of a size, shared by every holder of that size: a
// crowd of one template has one shape, not one per member. Nothing may change it. The shape
// goes with its last holder.
class SharedShape final {
public:
    // A shape kept with the count of its holders.
    struct Entry;

    SharedShape() = default;
    explicit SharedShape(const ColliderShape& size);
    ~SharedShape() { Release(); }
    SharedShape(SharedShape&& other) noexcept : _entry(std::exchange(other._entry, nullptr)) {}
    SharedShape& operator=(SharedShape&& other) noexcept;
    SharedShape(const SharedShape&) = delete;
    SharedShape& operator=(const SharedShape&) = delete;

    explicit operator bool() const { return _entry != nullptr; }
    // Only on a handle that holds a shape, here and below.
    const ColliderShape& Size() const;
    const btConvexShape& Shape() const;

private:
    void Release() noexcept;

    Entry* _entry = nullptr;
};

}  // namespace engine
