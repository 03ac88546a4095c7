#include "train/Units/NearestZombieSearch.h"

#include "engine/core/Transform.h"
#include "train/Units/Zombie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Scripts::Units {

void NearestZombieSearch::Point::Read(Zombie& of) {
    zombie = &of;
    shootPoint = &of.ShootPoint();
    shootPoint->Watch();
    Refresh();
}

// The version is taken after the read, which leaves the transform's world values up to date.
void NearestZombieSearch::Point::Refresh() {
    position = shootPoint->Position();
    version = shootPoint->Version();
}

// Squared distances sift the candidates without a root each; a candidate's distance itself is
// then compared, as the rules compare distances: two squares apart can share one rounded root,
// and then the earlier zombie stays.
Zombie* NearestZombieSearch::Nearest(const std::vector<Zombie*>& alive, glm::vec3 from,
                                     float limit) {
    _points.resize(alive.size());
    // Reading changes no transform: the count at the start holds for the whole pass.
    const std::uint64_t changes = engine::Transform::WatchedChanges();
    const bool unchanged = changes == _seenChanges;
    _seenChanges = changes;
    float bestSquared = std::numeric_limits<float>::infinity();
    float best = limit;
    Zombie* result = nullptr;
    // The shoot points' transforms lie all over memory: each is asked for a few points ahead.
    constexpr size_t Ahead = 8;
    const size_t count = alive.size();
    for (size_t i = 0; i < count; ++i) {
        if (!unchanged && i + Ahead < count) __builtin_prefetch(_points[i + Ahead].shootPoint);
        Point& point = _points[i];
        if (point.zombie != alive[i]) {
            point.Read(*alive[i]);
        } else if (!unchanged && point.shootPoint->Version() != point.version) {
            point.Refresh();
        }
        const glm::vec3 offset = point.position - from;
        const float squared = glm::dot(offset, offset);
        if (!(squared < bestSquared)) continue;
        const float distance = std::sqrt(squared);
        if (distance < best) {
            best = distance;
            bestSquared = squared;
            result = point.zombie;
        }
    }
    return result;
}

void NearestZombieSearch::Forget(const Zombie& zombie) {
    std::erase_if(_points, [&zombie](const Point& point) { return point.zombie == &zombie; });
}

}  // namespace Scripts::Units
