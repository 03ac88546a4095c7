#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace Scripts::Units {

class Zombie;

// The nearest-zombie search of the turrets. It keeps the shoot points of the living zombies as
// plain positions in the order of the manager's list, so that the many searches of a frame scan
// floats rather than walk the zombies' objects. A position is read from its zombie again when the
// list holds another zombie at its place or the shoot point's transform has changed since, so
// every search finds what reading each shoot point afresh would find. The shoot points are
// watched: while no watched transform has changed, the turrets' searches of a frame after the
// first check the list alone.
class NearestZombieSearch final {
public:
    // The first zombie of `alive` at the least straight-line distance from `from` below `limit`,
    // or null.
    Zombie* Nearest(const std::vector<Zombie*>& alive, glm::vec3 from, float limit);
    // Drops what it keeps of a zombie, which is called when the zombie dies, so that nothing is
    // kept of a zombie that is later removed.
    void Forget(const Zombie& zombie);

private:
    struct Point {
        Zombie* zombie = nullptr;
        const engine::Transform* shootPoint = nullptr;
        std::uint32_t version = 0;
        glm::vec3 position{0.0f};

        void Read(Zombie& of);
        void Refresh();
    };

    std::vector<Point> _points;
    // Transform::WatchedChanges() when the kept positions were last brought up to date.
    std::uint64_t _seenChanges = ~std::uint64_t{0};
};

}  // namespace Scripts::Units
