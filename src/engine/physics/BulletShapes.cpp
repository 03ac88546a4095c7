#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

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
            return std::make_unique<btCapsuleShape>(
                shape.radius, std::max(shape.height - 2.0f * shape.radius, 0.0f));
    }
    return nullptr;
}

namespace {

struct ShapeHash {
    size_t operator()(const ColliderShape& shape) const {
        size_t hash = static_cast<size_t>(shape.kind);
        // Plus zero: -0 and 0 are equal shapes and must hash alike.
        for (float value : {shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z,
                            shape.radius, shape.height}) {
            hash = hash * 1000003u ^ std::bit_cast<std::uint32_t>(value + 0.0f);
        }
        return hash;
    }
};

// The shapes in use, by size. Entries of shapes no collider holds any more are dropped when
// the table has doubled since the last sweep, so that it stays as small as what is in use.
class ShapeTable final {
public:
    std::shared_ptr<const btConvexShape> Get(const ColliderShape& shape) {
        const std::scoped_lock lock(_guard);
        std::weak_ptr<const btConvexShape>& entry = _shapes[shape];
        std::shared_ptr<const btConvexShape> held = entry.lock();
        if (held == nullptr) {
            held = MakeBulletShape(shape);
            entry = held;
            if (_shapes.size() >= 2 * _swept) Sweep();
        }
        return held;
    }

private:
    void Sweep() {
        std::erase_if(_shapes, [](const auto& entry) { return entry.second.expired(); });
        _swept = std::max<size_t>(_shapes.size(), 16);
    }

    std::mutex _guard;
    std::unordered_map<ColliderShape, std::weak_ptr<const btConvexShape>, ShapeHash> _shapes;
    size_t _swept = 16;
};

}  // namespace

std::shared_ptr<const btConvexShape> SharedBulletShape(const ColliderShape& shape) {
    // Never destroyed: colliders may still let go of shapes while statics go.
    static ShapeTable* const table = new ShapeTable;
    return table->Get(shape);
}

}  // namespace engine
