#include "train/Units/NearestZombieSearch.h"

#include "engine/core/Transform.h"
#include "train/Units/Zombie.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <limits>

namespace Scripts::Units {

namespace {

constexpr size_t Lanes = 4;

}  // namespace

Zombie* NearestZombieSearch::Nearest(const std::vector<Zombie*>& alive, glm::vec3 from,
                                     float limit) {
    Update(alive);
    const std::int32_t nearest = FirstNearest(from, limit);
    return nearest < 0 ? nullptr : _zombies[static_cast<size_t>(nearest)];
}

void NearestZombieSearch::Update(const std::vector<Zombie*>& alive) {
    // Reading changes no transform: the count at the start holds for the whole pass.
    const std::uint64_t changes = engine::Transform::WatchedChanges();
    const bool unchanged = changes == _seenChanges;
    _seenChanges = changes;
    if (unchanged && alive == _zombies) return;
    const size_t count = alive.size();
    const size_t padded = (count + Lanes - 1) / Lanes * Lanes;
    _zombies.resize(count);
    _shootPoints.resize(count);
    _versions.resize(count);
    _x.resize(padded);
    _y.resize(padded);
    _z.resize(padded);
    // Not a number is never nearer than anything.
    for (size_t i = count; i < padded; ++i) _x[i] = std::numeric_limits<float>::quiet_NaN();
    // The shoot points' transforms lie all over memory: each is asked for a few points ahead.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (!unchanged && i + Ahead < count) {
            // Null where the list grew: that place is read from its zombie.
            if (const engine::Transform* ahead = _shootPoints[i + Ahead]) ahead->PrefetchPosition();
        }
        if (_zombies[i] != alive[i]) {
            Read(i, *alive[i]);
        } else if (!unchanged && _shootPoints[i]->Version() != _versions[i]) {
            Refresh(i);
        }
    }
}

void NearestZombieSearch::Read(size_t index, Zombie& zombie) {
    _zombies[index] = &zombie;
    _shootPoints[index] = &zombie.ShootPoint();
    _shootPoints[index]->Watch();
    Refresh(index);
}

// The version is taken after the read, which leaves the transform's world values up to date.
void NearestZombieSearch::Refresh(size_t index) {
    const engine::Transform& shootPoint = *_shootPoints[index];
    const glm::vec3 position = shootPoint.Position();
    _versions[index] = shootPoint.Version();
    _x[index] = position.x;
    _y[index] = position.y;
    _z[index] = position.z;
}

// Four positions at a time, each lane keeping its first nearest as the rules compare: by the
// distance, not its square (two squares apart can share one rounded root, and then the earlier
// zombie stays). The nearest of the lanes, the earliest of equals, is then the first nearest of
// all. The distances are summed in the order of glm::dot, so they are the same to the bit.
std::int32_t NearestZombieSearch::FirstNearest(glm::vec3 from, float limit) const {
    const __m128 fromX = _mm_set1_ps(from.x);
    const __m128 fromY = _mm_set1_ps(from.y);
    const __m128 fromZ = _mm_set1_ps(from.z);
    __m128 best = _mm_set1_ps(limit);
    __m128i bestIndex = _mm_set1_epi32(-1);
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i step = _mm_set1_epi32(static_cast<int>(Lanes));
    for (size_t i = 0; i < _x.size(); i += Lanes) {
        const __m128 dx = _mm_sub_ps(_mm_loadu_ps(&_x[i]), fromX);
        const __m128 dy = _mm_sub_ps(_mm_loadu_ps(&_y[i]), fromY);
        const __m128 dz = _mm_sub_ps(_mm_loadu_ps(&_z[i]), fromZ);
        const __m128 squared =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 distance = _mm_sqrt_ps(squared);
        const __m128i nearer = _mm_castps_si128(_mm_cmplt_ps(distance, best));
        best = _mm_min_ps(distance, best);  // distance < best ? distance : best
        bestIndex = _mm_or_si128(_mm_and_si128(nearer, index), _mm_andnot_si128(nearer, bestIndex));
        index = _mm_add_epi32(index, step);
    }
    std::array<float, Lanes> distances{};
    std::array<std::int32_t, Lanes> indices{};
    _mm_storeu_ps(distances.data(), best);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(indices.data()), bestIndex);
    std::int32_t result = -1;
    float nearest = limit;
    for (size_t lane = 0; lane < Lanes; ++lane) {
        if (indices[lane] < 0) continue;
        if (distances[lane] < nearest || (distances[lane] == nearest && indices[lane] < result)) {
            nearest = distances[lane];
            result = indices[lane];
        }
    }
    return result;
}

void NearestZombieSearch::Forget(const Zombie& zombie) {
    const auto found = std::find(_zombies.begin(), _zombies.end(), &zombie);
    if (found == _zombies.end()) return;
    const auto at = found - _zombies.begin();
    _zombies.erase(found);
    _shootPoints.erase(_shootPoints.begin() + at);
    _versions.erase(_versions.begin() + at);
    // The coordinates keep their whole groups of four.
    _x.erase(_x.begin() + at);
    _y.erase(_y.begin() + at);
    _z.erase(_z.begin() + at);
    _x.push_back(std::numeric_limits<float>::quiet_NaN());
    _y.push_back(0.0f);
    _z.push_back(0.0f);
}

}  // namespace Scripts::Units
