/*
 * Builds meshes by checking the arguments first and then handing corner positions to a
 * MeshBuilder, face by face. The order of the corners decides which way a face points, so each
 * call lists them to face outward, or toward the visible side of a flat shape. The round shapes
 * take their points from OnCircle. Ribbon cleans its path, then computes one offset per point that
 * neighbouring quads share, which leaves no gap at corners.
 */
#include "engine/render/Primitives.h"

#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A mitre longer than this many half widths would spike out at a sharp turn.
constexpr float MaxMitre = 2.0f;
// Ribbon also uses this as the shortest vector it will normalize; anything shorter has no reliable
// direction.
constexpr float SamePointDistance = 1e-6f;

void RequirePositive(float value, const char* parameter) {
    // The negated comparison also catches NaN, for which a plain value <= 0 test would be false.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("Primitives: ") + parameter +
                                    " must be a positive finite number");
    }
}

void RequireAtLeast(int value, int minimum, const char* parameter) {
    if (value < minimum) {
        throw std::invalid_argument(std::string("Primitives: ") + parameter + " must be at least " +
                                    std::to_string(minimum));
    }
}

// The point at longitude `segment` on a horizontal circle.
glm::vec3 OnCircle(float radius, float y, int segment, int segments) {
    // The modulo brings the end of the last segment back to angle 0, so the seam closes on
    // identical points: with 16 segments, index 16 gives exactly 0, not a rounded full turn.
    const float angle = glm::two_pi<float>() * static_cast<float>(segment % segments) /
                        static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares each point with the last one kept, not with earlier ones, so a path may still return to
// its start. Neighbours in the result are far enough apart for Ribbon to normalize their
// difference.
std::vector<glm::vec3> WithoutRepeats(std::span<const glm::vec3> points) {
    std::vector<glm::vec3> kept;
    for (const glm::vec3 point : points) {
        // Must come before the distance test: a NaN distance compares false, and the point would
        // be dropped silently.
        if (!Finite(point)) {
            throw std::invalid_argument("Primitives: ribbon points must be finite");
        }
        if (kept.empty() || glm::distance(kept.back(), point) > SamePointDistance) {
            kept.push_back(point);
        }
    }
    return kept;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Box(glm::vec3 size) {
    RequirePositive(size.x, "size.x");
    RequirePositive(size.y, "size.y");
    RequirePositive(size.z, "size.z");
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 x{half.x, 0, 0};
    const glm::vec3 y{0, half.y, 0};
    const glm::vec3 z{0, 0, half.z};
    // Each face: its centre and two edges whose cross product points outward.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {x, y, z},
        {-x, z, y},
        {y, z, x},
        {-y, x, z},
        {z, x, y},
        {-z, y, x},
    }};
    MeshBuilder builder;
    for (const auto& [centre, u, v] : faces) {
        builder.AddQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v);
    }
    return builder.Build();
}

std::shared_ptr<const Mesh> Primitives::Plane(glm::vec2 size) {
    RequirePositive(size.x, "size.x");
    RequirePositive(size.y, "size.y");
    const glm::vec3 x{size.x * 0.5f, 0, 0};
    const glm::vec3 z{0, 0, size.y * 0.5f};
    MeshBuilder builder;
    // The first edge runs along +z and the second along +x; z cross x is +y, the side the plane
    // faces.
    builder.AddQuad(-x - z, -x + z, x + z, x - z);
    return builder.Build();
}

std::shared_ptr<const Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    RequirePositive(radius, "radius");
    RequirePositive(height, "height");
    RequireAtLeast(segments, 3, "segments");
    const float bottom = -height * 0.5f;
    const float top = height * 0.5f;
    MeshBuilder builder;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 bottom0 = OnCircle(radius, bottom, i, segments);
        const glm::vec3 bottom1 = OnCircle(radius, bottom, i + 1, segments);
        const glm::vec3 top0 = OnCircle(radius, top, i, segments);
        const glm::vec3 top1 = OnCircle(radius, top, i + 1, segments);
        builder.AddQuad(bottom0, top0, top1, bottom1);
        // The caps are fans around the axis, wound in opposite directions so that one faces up and
        // the other down.
        builder.AddTriangle({0, top, 0}, top1, top0);
        builder.AddTriangle({0, bottom, 0}, bottom0, bottom1);
    }
    return builder.Build();
}

std::shared_ptr<const Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    RequirePositive(radius, "radius");
    RequireAtLeast(segments, 3, "segments");
    RequireAtLeast(rings, 2, "rings");
    // Ring 0 is the south pole and ring `rings` the north pole, both exact points.
    const auto point = [&](int ring, int segment) -> glm::vec3 {
        if (ring == 0) return {0, -radius, 0};
        if (ring == rings) return {0, radius, 0};
        // The rings split the half turn from -90 to +90 degrees evenly: with 8 rings, ring 2 lies
        // at -45 degrees and ring 4 on the equator.
        const float latitude =
            glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings) -
            glm::half_pi<float>();
        return OnCircle(radius * std::cos(latitude), radius * std::sin(latitude), segment,
                        segments);
    };
    MeshBuilder builder;
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            builder.AddQuad(point(ring, i), point(ring + 1, i), point(ring + 1, i + 1),
                            point(ring, i + 1));
        }
    }
    return builder.Build();
}

std::shared_ptr<const Mesh> Primitives::Ribbon(std::span<const glm::vec3> points, float width,
                                               glm::vec3 up) {
    RequirePositive(width, "width");
    if (!Finite(up) || glm::length(up) <= SamePointDistance) {
        throw std::invalid_argument("Primitives: ribbon up must be a finite non-zero direction");
    }
    const std::vector<glm::vec3> path = WithoutRepeats(points);
    if (path.size() < 2) {
        throw std::invalid_argument("Primitives: a ribbon needs at least two different points");
    }
    up = glm::normalize(up);
    const auto sideOf = [&](glm::vec3 direction, glm::vec3 fallback) {
        // With up +y and direction +z the side is +x. The cross product vanishes where the path
        // runs along up, and the fallback takes over.
        const glm::vec3 side = glm::cross(up, direction);
        return glm::length(side) > SamePointDistance ? glm::normalize(side) : fallback;
    };

    // Each point's offset to the band's right edge: along the mean of the two segment
    // directions, lengthened so that both segments keep the full width.
    const size_t count = path.size();
    std::vector<glm::vec3> halfWidths(count);
    glm::vec3 previousSide = sideOf(glm::normalize(path[1] - path[0]), glm::vec3(1, 0, 0));
    for (size_t i = 0; i < count; ++i) {
        // An end point has a single segment, which serves as both incoming and outgoing, so its
        // mitre is 1.
        const glm::vec3 incoming = glm::normalize(path[i > 0 ? i : 1] - path[i > 0 ? i - 1 : 0]);
        const glm::vec3 outgoing =
            glm::normalize(path[i + 1 < count ? i + 1 : i] - path[i + 1 < count ? i : i - 1]);
        const glm::vec3 mean = incoming + outgoing;
        // Where the path doubles straight back, the two directions cancel and their mean cannot be
        // normalized.
        const glm::vec3 tangent =
            glm::length(mean) > SamePointDistance ? glm::normalize(mean) : outgoing;
        const glm::vec3 side = sideOf(tangent, previousSide);
        const glm::vec3 segmentSide = sideOf(outgoing, side);
        // For a path at right angles to up, the dot product is the cosine of half the turn: a 90
        // degree corner gives 0.707, so the offset grows by 1.41. The floor of 0.5 caps the factor
        // at MaxMitre, reached at a 120 degree turn, and keeps the divisor off zero; sharper
        // corners get narrower than the full mitre.
        const float mitre = 1.0f / std::max(glm::dot(side, segmentSide), 1.0f / MaxMitre);
        halfWidths[i] = side * (width * 0.5f * mitre);
        previousSide = side;
    }

    MeshBuilder builder;
    for (size_t i = 0; i + 1 < count; ++i) {
        builder.AddQuad(path[i] - halfWidths[i], path[i + 1] - halfWidths[i + 1],
                        path[i + 1] + halfWidths[i + 1], path[i] + halfWidths[i]);
    }
    return builder.Build();
}

}  // namespace engine
