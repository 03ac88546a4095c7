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
    // Brings the kept positions up to date with `alive`.
    void Update(const std::vector<Zombie*>& alive);
    void Read(size_t index, Zombie& zombie);
    void Refresh(size_t index);
    // The index of the first position at the least distance below `limit`, or -1.
    std::int32_t FirstNearest(glm::vec3 from, float limit) const;

    // By place in the list: the zombie, its shoot point, the shoot point's version when read.
    std::vector<Zombie*> _zombies;
    std::vector<const engine::Transform*> _shootPoints;
    std::vector<std::uint32_t> _versions;
    // The positions by coordinate, padded to whole groups of four with points that are never
    // the nearest.
    std::vector<float> _x, _y, _z;
    // Transform::WatchedChanges() when the kept positions were last brought up to date.
    std::uint64_t _seenChanges = ~std::uint64_t{0};
};

}  // namespace Scripts::Units
