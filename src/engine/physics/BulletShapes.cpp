/*
 * Builds Bullet shapes from collider sizes and shares the margin-free ones between holders of
 * equal sizes. A SharedShape looks its size up in one process-wide table under a lock, makes the
 * entry on a miss and counts itself as a holder. Letting go takes the same lock, and the last
 * holder unlists the entry and frees it. Reading a held shape needs no lock, because an entry's
 * size and shape stay as they are while it has holders.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace engine {

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape, ShapeMargin margin) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = shape.halfExtents;
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // Bullet moves the given-up margin into the box's core, so the outer size stays the
            // same.
            if (margin == ShapeMargin::None) box->setMargin(0);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet measures a capsule between its cap centres, so both radii come off the full
            // height: radius 0.5 and height 2 give 1. A height below twice the radius gives 0,
            // which leaves a sphere.
            return std::make_unique<btCapsuleShape>(
                shape.radius, std::max(shape.height - 2.0f * shape.radius, 0.0f));
    }
    return nullptr;
}

struct SharedShape::Entry {
    ColliderShape size;
    std::unique_ptr<btConvexShape> shape;
    int holders = 0;
    bool listed = true;  // in the table; a size that is not equal to itself is never
};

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

// The shapes held, by size.
struct ShapeTable {
    std::mutex guard;
    std::unordered_map<ColliderShape, SharedShape::Entry*, ShapeHash> entries;
};

// Never destroyed: colliders may still let go of shapes while statics go.
ShapeTable& TheShapes() {
    static ShapeTable* const table = new ShapeTable;
    return *table;
}

}  // namespace

SharedShape::SharedShape(const ColliderShape& size) {
    ShapeTable& table = TheShapes();
    const std::scoped_lock lock(table.guard);
    const bool listable = size == size;  // a size with NaN in it would never be found again
    const auto found = listable ? table.entries.find(size) : table.entries.end();
    if (found != table.entries.end()) {
        _entry = found->second;
    } else {
        // The unique_ptr owns the entry until it is listed, so a throwing emplace leaks nothing.
        // It starts at 0 holders because the increment below counts both new and found entries.
        auto made = std::make_unique<Entry>(Entry{size, MakeBulletShape(size), 0, listable});
        if (listable) table.entries.emplace(size, made.get());
        _entry = made.release();
    }
    ++_entry->holders;
}

SharedShape& SharedShape::operator=(SharedShape&& other) noexcept {
    if (this != &other) {
        Release();
        _entry = std::exchange(other._entry, nullptr);
    }
    return *this;
}

const ColliderShape& SharedShape::Size() const {
    return _entry->size;
}

const btConvexShape& SharedShape::Shape() const {
    return *_entry->shape;
}

void SharedShape::Release() noexcept {
    if (_entry == nullptr) return;
    ShapeTable& table = TheShapes();
    const std::scoped_lock lock(table.guard);
    if (--_entry->holders == 0) {
        // Erased before the delete, since the key passed here lives inside the entry.
        if (_entry->listed) table.entries.erase(_entry->size);
        delete _entry;
    }
    _entry = nullptr;
}

}  // namespace engine
