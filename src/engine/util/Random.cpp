#include "engine/util/Random.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// xoshiro256**, its state filled by splitmix64 as its authors recommend.
class Generator final {
public:
    explicit Generator(std::uint64_t seed) {
        for (std::uint64_t& word : _state) word = SplitMix(seed);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotate(_state[1] * 5, 7) * 9;
        const std::uint64_t t = _state[1] << 17;
        _state[2] ^= _state[0];
        _state[3] ^= _state[1];
        _state[1] ^= _state[2];
        _state[0] ^= _state[3];
        _state[2] ^= t;
        _state[3] = Rotate(_state[3], 45);
        return result;
    }

    // The upper half: the generator's strongest bits.
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next() >> 32); }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static std::uint64_t SplitMix(std::uint64_t& seed) {
        std::uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t _state[4];
};

Generator g_generator(Random::DefaultSeed);

float Signed() { return Random::Range(-1.0f, 1.0f); }

}  // namespace

void Random::Seed(std::uint64_t seed) { g_generator = Generator(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    // Lemire's multiply-and-shift, redrawing the few products that would favour low values.
    std::uint64_t product = std::uint64_t{g_generator.Next32()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{g_generator.Next32()} * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::RangeFromDraw(std::uint32_t draw, float minInclusive, float maxInclusive) {
    const double t = draw / double{std::numeric_limits<std::uint32_t>::max()};
    // Weighting both ends (rather than min + t * span) makes each endpoint exact; the double's
    // spare precision is lost in the final rounding, which keeps the result within the bounds.
    return static_cast<float>((1.0 - t) * minInclusive + t * maxInclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return RangeFromDraw(g_generator.Next32(), minInclusive, maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

// Rejection from the enclosing square or cube keeps the spread uniform and needs no
// trigonometry, whose results differ between math libraries. Coordinates are drawn in separate
// statements because the order in which arguments are evaluated is up to the compiler.
glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const glm::vec2 point(x, y);
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const glm::vec3 point(x, y, z);
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

glm::vec3 Random::OnUnitSphere() {
    constexpr float MinLengthSquared = 1e-6f;
    for (;;) {
        const glm::vec3 point = InsideUnitSphere();
        const float lengthSquared = glm::dot(point, point);
        if (lengthSquared >= MinLengthSquared) return point / std::sqrt(lengthSquared);
    }
}

}  // namespace engine
