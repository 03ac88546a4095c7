#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// The one generator of the game. Every draw comes from a fixed algorithm and our own mapping,
// so a run with a given seed plays the same on every platform and standard library.
// Main thread only.
class Random final {
public:
    static constexpr std::uint64_t DefaultSeed = 0;

    static void Seed(std::uint64_t seed);

    // Excludes maxExclusive; returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Includes both bounds.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both included.
    static float Value();

    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

    // How Range(float, float) maps one 32-bit draw: 0 gives exactly minInclusive, the largest
    // draw exactly maxInclusive.
    static float RangeFromDraw(std::uint32_t draw, float minInclusive, float maxInclusive);
};

}  // namespace engine
