/*
 * Checks how MeshBatches turns the mesh views of a scene into batches to draw. Each test loads a
 * scene, gives it views, calls Collect and reads the result from Batches, so changes to the scene
 * come before Collect. Views that share mesh, sub-mesh and material fall into one batch with a
 * world matrix for each, and opaque batches come before see-through ones.
 */
#include "SceneFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine::testing {
namespace {

// Makes a new Material on each call, so tests can tell batches apart by pointer. An alpha below 1,
// as in glass with 0.5, makes its batch transparent.
std::shared_ptr<Material> Colored(Color color) {
    auto material = std::make_shared<Material>();
    material->SetColor(Material::ColorProperty, color);
    return material;
}

class MeshBatchesTest : public SceneFixture {
protected:
    // The position is local, so it is a world position only without a parent. The view is returned
    // so that a test can go on to scale, disable or hide it.
    MeshView& AddView(Scene& scene, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material, glm::vec3 position,
                      Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject("View", parent);
        object.GetTransform().SetLocalPosition(position);
        return object.AddComponent<MeshView>(std::move(mesh), std::move(material));
    }

    const std::shared_ptr<const Mesh> box = Primitives::Box();
    const std::shared_ptr<const Mesh> ball = Primitives::Sphere();
    const std::shared_ptr<Material> red = Colored({1, 0, 0, 1});
    const std::shared_ptr<Material> glass = Colored({1, 1, 1, 0.5f});
    MeshBatches batches;
};

TEST_F(MeshBatchesTest, Views_AreGroupedByMeshAndMaterialOpaqueFirst) {
    Scene& scene = Load();
    // Glass is added both first and last, with red between, so the order of adding alone cannot
    // give the expected batches. Each view's x is its number, which tells below which views a
    // batch took and in what order.
    AddView(scene, box, glass, {0, 0, 0});
    AddView(scene, box, red, {1, 0, 0});
    AddView(scene, ball, red, {2, 0, 0});
    AddView(scene, box, red, {3, 0, 0});
    AddView(scene, box, glass, {4, 0, 0});
    batches.Collect(scene);

    struct Expected {
        const Mesh* mesh;
        const Material* material;
        std::vector<float> xs;
    };
    const Expected expected[] = {{box.get(), red.get(), {1, 3}},
                                 {ball.get(), red.get(), {2}},
                                 {box.get(), glass.get(), {0, 4}}};
    ASSERT_EQ(batches.Batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const MeshBatches::Batch& batch = batches.Batches()[i];
        EXPECT_EQ(batch.mesh.get(), expected[i].mesh);
        EXPECT_EQ(batch.material, expected[i].material);
        ASSERT_EQ(batch.instances.size(), expected[i].xs.size());
        for (size_t j = 0; j < expected[i].xs.size(); ++j) {
            // A glm matrix is indexed by column, and column 3 holds the translation.
            EXPECT_EQ(batch.instances[j][3].x, expected[i].xs[j]);
        }
    }
    EXPECT_TRUE(batches.Batches()[2].Transparent());
    EXPECT_EQ(batches.InstanceCount(), 5u);
}

// Drawn first, small things in front of the ground hide what the ground would shade behind them.
TEST_F(MeshBatchesTest, OpaqueBatches_GoFromTheSmallestToTheLargest_SeeThroughOnesKeepTheirOrder) {
    Scene& scene = Load();
    const auto ground = Colored({0, 1, 0, 1});
    const auto mist = Colored({1, 1, 1, 0.3f});
    // The opaque views are added from largest to smallest, the reverse of the order expected, so
    // keeping the order of adding would fail.
    AddView(scene, box, ground, {0, 0, 0}).GetTransform().SetLocalScale({100, 1, 100});
    // Larger than the glass box and added before it: if see-through batches were sorted by size
    // too, glass would come first.
    AddView(scene, box, mist, {0, 0, 0}).GetTransform().SetLocalScale({50, 50, 50});
    AddView(scene, ball, red, {1, 0, 0}).GetTransform().SetLocalScale({3, 3, 3});
    AddView(scene, box, red, {2, 0, 0});
    AddView(scene, box, glass, {3, 0, 0});
    batches.Collect(scene);

    const std::pair<const Mesh*, const Material*> expected[] = {
        {box.get(), red.get()}, {ball.get(), red.get()}, {box.get(), ground.get()},
        {box.get(), mist.get()}, {box.get(), glass.get()}};
    ASSERT_EQ(batches.Batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(batches.Batches()[i].mesh.get(), expected[i].first);
        EXPECT_EQ(batches.Batches()[i].material, expected[i].second);
    }
}

TEST_F(MeshBatchesTest, OnlyViewsThatDraw_AreCollected) {
    Scene& scene = Load();
    AddView(scene, box, red, {1, 0, 0});
    // From here on each view is left out for a reason of its own: disabled, on an inactive object,
    // without a mesh, or under an inactive parent. Only the one at x = 1 remains.
    AddView(scene, box, red, {2, 0, 0}).SetEnabled(false);
    AddView(scene, box, red, {3, 0, 0}).GetObject().SetActive(false);
    AddView(scene, nullptr, red, {4, 0, 0});
    SceneObject& hidden = scene.CreateObject("Hidden");
    AddView(scene, box, red, {5, 0, 0}, &hidden.GetTransform());
    // The view's own object is not switched off; it must be skipped because its parent is.
    hidden.SetActive(false);
    batches.Collect(scene);
    ASSERT_EQ(batches.Batches().size(), 1u);
    ASSERT_EQ(batches.Batches()[0].instances.size(), 1u);
    EXPECT_EQ(batches.Batches()[0].instances[0][3].x, 1.0f);
}

TEST_F(MeshBatchesTest, Batch_TakesTheWorldMatrixAndTheMaterialsColours) {
    Scene& scene = Load();
    SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Changing the fixture's material is harmless to the other tests, as GoogleTest makes a new
    // fixture object for each.
    red->SetColor(Material::EmissionColorProperty, {0, 0.5f, 0, 1});
    AddView(scene, box, red, {1, 2, 3}, &parent.GetTransform());
    batches.Collect(scene);
    const MeshBatches::Batch& batch = batches.Batches().at(0);
    // The parent's scale of 2 applies before its offset of 10 along x: 10 + 2 * 1 = 12, 2 * 2 = 4
    // and 2 * 3 = 6.
    EXPECT_EQ(glm::vec3(batch.instances.at(0)[3]), glm::vec3(12, 4, 6));
    EXPECT_EQ(batch.instances.at(0)[0].x, 2.0f);
    EXPECT_EQ(batch.color, Color(1, 0, 0, 1));
    EXPECT_EQ(batch.emission, Color(0, 0.5f, 0, 1));
}

TEST_F(MeshBatchesTest, Batch_KnowsHowFarFromTheViewpointItsFarthestInstanceReaches) {
    Scene& scene = Load();
    AddView(scene, box, red, {0, 0, 4});
    AddView(scene, box, red, {0, 0, -10}).GetTransform().SetLocalScale(glm::vec3(2.0f));
    AddView(scene, box, red, {0, 0, 7});
    // The viewpoint is off the origin so that distances must be taken from it. From z = 1 the
    // centres are 3, 11 and 6 away, so the farthest is neither the first nor the last view added.
    batches.Collect(scene, nullptr, {0, 0, 1});
    // The unit box's bounding sphere has a radius of half its diagonal, doubled by the scale.
    const float radius = std::sqrt(3.0f) * 0.5f;
    ASSERT_EQ(batches.Batches().size(), 1u);
    EXPECT_FLOAT_EQ(batches.Batches()[0].farthest, 11.0f + 2.0f * radius);
}

// A body of two boxes built as two sub-meshes: the torso first, then the head.
std::shared_ptr<const Mesh> TwoPartBody() {
    MeshBuilder builder;
    builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    builder.AddTriangle({0, 0, 1}, {1, 0, 1}, {1, 1, 1});
    // Triangles added after this call belong to the head, those before it to the torso.
    builder.BeginSubMesh();
    builder.AddTriangle({0, 2, 0}, {1, 2, 0}, {1, 3, 0});
    return builder.Build();
}

TEST_F(MeshBatchesTest, EachMaterialSlot_DrawsItsSubMesh) {
    const std::shared_ptr<const Mesh> body = TwoPartBody();
    // A quad is two triangles, so 6 indices, and the triangle adds 3: the torso takes 9 from index
    // 0, and the head's 3 start at index 9.
    const Mesh::SubMesh torso{0, 9};
    const Mesh::SubMesh head{9, 3};
    ASSERT_EQ(body->SubMeshes(), (std::vector<Mesh::SubMesh>{torso, head}));
    const std::shared_ptr<Material> skin = Colored({0, 1, 0, 1});
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Material>> slots;
        std::vector<std::pair<Mesh::SubMesh, const Material*>> drawn;
    };
    // Slots go with sub-meshes by index, and a slot past the end takes the last sub-mesh. In the
    // third case red draws both torso and head, yet as two batches, since the sub-mesh is part of
    // what keeps batches apart.
    const Case cases[] = {
        {"one slot per sub-mesh", {red, skin}, {{torso, red.get()}, {head, skin.get()}}},
        {"fewer slots leave the rest undrawn", {red}, {{torso, red.get()}}},
        {"an extra slot draws the last sub-mesh again",
         {red, skin, red},
         {{torso, red.get()}, {head, skin.get()}, {head, red.get()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = Load();
        scene.CreateObject("Zombie").AddComponent<MeshView>(body, c.slots);
        // The same MeshBatches serves all cases, so Collect must drop what it held before: the
        // first case leaves two batches and the second expects one.
        batches.Collect(scene);
        ASSERT_EQ(batches.Batches().size(), c.drawn.size());
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_EQ(batches.Batches()[i].subMesh, c.drawn[i].first);
            EXPECT_EQ(batches.Batches()[i].material, c.drawn[i].second);
        }
    }
}

}  // namespace
}  // namespace engine::testing
