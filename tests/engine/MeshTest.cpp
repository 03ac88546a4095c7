/*
 * Tests the geometry of the built-in shapes and the checks a Mesh makes on its arrays. The helpers
 * read triangles through the index list and derive volume and facing from the corners, so a shape
 * is judged by its triangles and not by what it was asked to be. The remaining tests cover the
 * ribbon's width at bends and the input that must be refused with invalid_argument.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Indices come in threes: triangle 2, corner 1 reads index 7, which then selects the position.
glm::vec3 Corner(const Mesh& mesh, size_t triangle, size_t corner) {
    return mesh.Positions()[mesh.Indices()[triangle * 3 + corner]];
}

// By the divergence theorem: positive exactly when the triangles face outward.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        // Each term is six times the signed volume of the tetrahedron between the triangle and the
        // origin. The sum is a volume just for a closed mesh, so the plane is not measured this
        // way.
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2)));
    }
    return volume / 6.0f;
}

// Every corner carries its triangle's own unit normal, which agrees with its winding.
void ExpectFlatAndWound(const Mesh& mesh) {
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 a = Corner(mesh, t, 0);
        // A triangle without area has no direction: normalizing gives NaN, and the comparison
        // below then fails, so such triangles are caught too. A failed ASSERT leaves this helper
        // but not the test that called it.
        const glm::vec3 facing =
            glm::normalize(glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a));
        for (size_t corner = 0; corner < 3; ++corner) {
            const glm::vec3 normal = mesh.Normals()[mesh.Indices()[t * 3 + corner]];
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-5f) << "triangle " << t;
            ASSERT_GT(glm::dot(normal, facing), 0.999f) << "triangle " << t;
        }
    }
}

TEST(PrimitivesTest, ClosedShapes_FaceOutwardWithTheirSizeAndVolume) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        glm::vec3 size;
        float volume;
        float volumeTolerance;
    };
    const float pi = glm::pi<float>();
    // Flat facets lie inside the curve they stand for, so the round shapes fall a little short of
    // the exact volume and get a wider tolerance than the box.
    const Case cases[] = {
        {"box", Primitives::Box({1, 2, 3}), {1, 2, 3}, 6.0f, 1e-4f},
        {"cylinder", Primitives::Cylinder(0.5f, 2.0f, 64), {1, 2, 1}, pi * 0.25f * 2.0f, 0.01f},
        {"sphere", Primitives::Sphere(1.0f, 64, 32), {2, 2, 2}, 4.0f / 3.0f * pi, 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFlatAndWound(*c.mesh);
        EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volumeTolerance);
        for (int axis = 0; axis < 3; ++axis) {
            // The shapes are centred on the origin: a box 3 deep reaches from -1.5 to 1.5 in z.
            EXPECT_NEAR(c.mesh->BoundsMin()[axis], -c.size[axis] * 0.5f, 1e-5f);
            EXPECT_NEAR(c.mesh->BoundsMax()[axis], c.size[axis] * 0.5f, 1e-5f);
        }
    }
    // Six faces with four corners each; corners cannot be shared between faces because their
    // normals differ.
    EXPECT_EQ(Primitives::Box()->VertexCount(), 24u);
    // At both poles the quads shrink to single triangles, which takes 8 off each end: 64 - 16 =
    // 48.
    EXPECT_EQ(Primitives::Sphere(1.0f, 8, 4)->TriangleCount(), 8u * 4u * 2u - 16u);
}

TEST(PrimitivesTest, Plane_IsOneQuadFacingUp) {
    const auto plane = Primitives::Plane({4, 2});
    ExpectFlatAndWound(*plane);
    EXPECT_EQ(plane->TriangleCount(), 2u);
    EXPECT_EQ(plane->Normals()[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(plane->BoundsMax(), glm::vec3(2, 0, 1));
}

// The points a and b must differ, or the direction is NaN.
float DistanceToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 direction = glm::normalize(b - a);
    return glm::length(glm::cross(point - a, direction));
}

TEST(PrimitivesTest, Ribbon_KeepsItsWidthAlongTheCurveAndFacesUp) {
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {5, 0, 15}};
    // Leaves out the repeated first point, so no segment measured below has zero length.
    const std::vector<glm::vec3> points(path.begin() + 1, path.end());
    const auto ribbon = Primitives::Ribbon(path, 2.0f);
    ExpectFlatAndWound(*ribbon);
    ASSERT_EQ(ribbon->TriangleCount(), 6u);  // the repeated point adds no segment
    for (const glm::vec3 normal : ribbon->Normals()) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
    // Each vertex lies a half width from the lines of both segments meeting at its point, so
    // the band keeps its width through the corners.
    for (const glm::vec3 vertex : ribbon->Positions()) {
        // Finds the path point this vertex belongs to. At the 45 degree bends the vertex lies
        // about 1.08 from the point, yet 1 from both lines. The first point has no segment before
        // it and the last has none after it.
        size_t at = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            if (glm::distance(vertex, points[i]) < glm::distance(vertex, points[at])) at = i;
        }
        if (at > 0) {
            EXPECT_NEAR(DistanceToLine(vertex, points[at - 1], points[at]), 1.0f, 1e-4f);
        }
        if (at + 1 < points.size()) {
            EXPECT_NEAR(DistanceToLine(vertex, points[at], points[at + 1]), 1.0f, 1e-4f);
        }
    }
}

TEST(PrimitivesTest, BadSizesAndPaths_AreRefused) {
    const std::vector<glm::vec3> onePoint = {{1, 2, 3}, {1, 2, 3}};
    const std::vector<glm::vec3> line = {{0, 0, 0}, {0, 0, 1}};
    const std::vector<glm::vec3> notFinite = {{0, 0, 0}, {0, 0, std::nanf("")}};
    // Wrapping the calls delays them until the loop, where a failure is reported with its index.
    // NaN needs its own cases because it compares false with everything, so a check for sizes at
    // or below zero would let it pass.
    const std::function<void()> cases[] = {
        [] {
            Primitives::Box({1, 0, 1});
        },
        [] {
            Primitives::Box({1, -1, 1});
        },
        [] {
            Primitives::Plane({std::nanf(""), 1});
        },
        [] { Primitives::Cylinder(0.5f, 1.0f, 2); },
        [] { Primitives::Cylinder(0.0f, 1.0f, 8); },
        [] { Primitives::Sphere(1.0f, 8, 1); },
        [&] { Primitives::Ribbon(onePoint, 1.0f); },
        [&] { Primitives::Ribbon(notFinite, 1.0f); },
        [&] { Primitives::Ribbon(line, 0.0f); },
        [&] {
            Primitives::Ribbon(line, 1.0f, {0, 0, 0});
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_THROW(cases[i](), std::invalid_argument) << "case " << i;
    }
}

TEST(MeshTest, InconsistentArrays_AreRefused) {
    const std::vector<glm::vec3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<glm::vec3> twoNormals = {{0, 0, 1}, {0, 0, 1}};
    // In turn: fewer normals than positions, indices that do not fill a triangle, an index equal
    // to the vertex count, and a position that is not finite.
    EXPECT_THROW(Mesh(three, twoNormals, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {0, 1}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh({{0, 0, INFINITY}}, {{0, 0, 1}}, {}), std::invalid_argument);
    // Positions double as normals here, so the count of normals is checked but not their length.
    EXPECT_NO_THROW(Mesh(three, three, {0, 1, 2}));
    const std::vector<std::uint32_t> two = {0, 1, 2, 2, 1, 0};
    // A sub-mesh is a first index and a count. The first list runs to index 9 of 6, the next
    // starts inside a triangle, and the last does not hold whole triangles.
    EXPECT_THROW(Mesh(three, three, two, {{0, 3}, {3, 6}}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, two, {{1, 3}}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, two, {{0, 4}}), std::invalid_argument);
    EXPECT_EQ(Mesh(three, three, two).SubMeshes(), (std::vector<Mesh::SubMesh>{{0, 6}}));
}

}  // namespace
}  // namespace engine
