/*
 * Checks a material's named colours and keywords, then how mesh views share materials, copy them
 * and have them tweened. The view tests build their scene inside the Load callback and keep
 * pointers to the views for use afterwards. A view starts on the material it was given; asking it
 * for an instance puts a private copy in that slot, and the tween tests animate such copies.
 */
#include "SceneFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/render/TweenColor.h"
#include "engine/tween/TweenService.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine::testing {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};

TEST(MaterialTest, ColourProperties_ByNameWithDefaultsAndAnErrorForUnknownOnes) {
    Material material("Pad");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty(Material::EmissionColorProperty));
    EXPECT_EQ(material.GetColor("_Color"), Colors::White);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Colors::Black);

    material.SetColor("_Color", Red);
    material.SetColor("_RimColor", Green);
    EXPECT_EQ(material.GetColor("_Color"), Red);
    EXPECT_EQ(material.GetColor("_RimColor"), Green);

    // Reading a name the material lacks gives Clear and logs an error instead of throwing, so the
    // capture has to be in place before the read.
    LogCapture log;
    EXPECT_FALSE(material.HasProperty("_Missing"));
    EXPECT_EQ(material.GetColor("_Missing"), Colors::Clear);
    EXPECT_TRUE(log.HasError("material 'Pad' has no colour property '_Missing'"));
}

TEST(MaterialTest, Keywords_SwitchOnOnceAndOff) {
    Material material;
    EXPECT_FALSE(material.IsKeywordEnabled("_EmissionColor"));
    material.EnableKeyword("_EmissionColor");
    // Enabling twice leaves one entry: with _Glow the count below is 2, and a single
    // DisableKeyword switches this one off.
    material.EnableKeyword("_EmissionColor");
    material.EnableKeyword("_Glow");
    EXPECT_TRUE(material.IsKeywordEnabled("_EmissionColor"));
    EXPECT_EQ(material.EnabledKeywords().size(), 2u);
    material.DisableKeyword("_EmissionColor");
    // Disabling a keyword that was not enabled is allowed and leaves the others alone.
    material.DisableKeyword("_Never");
    EXPECT_FALSE(material.IsKeywordEnabled("_EmissionColor"));
    EXPECT_TRUE(material.IsKeywordEnabled("_Glow"));
}

// Gives the views of a test one mesh and one material object, so that a change leaking from one
// view to another shows.
class MeshViewTest : public SceneFixture {
protected:
    MeshView& AddView(Scene& scene, const char* name, std::shared_ptr<Material> material) {
        return scene.CreateObject(name).AddComponent<MeshView>(mesh, std::move(material));
    }

    std::shared_ptr<const Mesh> mesh = Primitives::Box();
    std::shared_ptr<Material> shared = std::make_shared<Material>("Zombie");
};

TEST_F(MeshViewTest, MaterialInstance_IsAPrivateCopyMadeOnce) {
    MeshView* first = nullptr;
    MeshView* second = nullptr;
    Load([&](Scene& scene) {
        first = &AddView(scene, "A", shared);
        second = &AddView(scene, "B", shared);
    });
    // The first call copies the slot's material and puts the copy in its place, so SharedMaterial
    // returns the copy from here on. Later calls find the view's own copy and return it rather
    // than copying again.
    const std::shared_ptr<Material> instance = first->MaterialInstance();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(first->MaterialInstance(), instance);
    EXPECT_EQ(first->SharedMaterial(), instance);
    EXPECT_EQ(instance->Name(), "Zombie (Instance)");

    instance->SetColor("_Color", Red);
    instance->EnableKeyword("_EmissionColor");
    EXPECT_EQ(shared->GetColor("_Color"), Colors::White);
    EXPECT_FALSE(shared->IsKeywordEnabled("_EmissionColor"));
    EXPECT_EQ(second->SharedMaterial(), shared);

    // A change to the shared material reaches the second view, which still points at it, but not
    // the copy, which stays Red.
    shared->SetColor("_Color", Green);
    EXPECT_EQ(second->SharedMaterial()->GetColor("_Color"), Green);
    EXPECT_EQ(instance->GetColor("_Color"), Red);
    EXPECT_EQ(first->GetMesh(), second->GetMesh());
}

TEST_F(MeshViewTest, SetMaterial_ReplacesItAndTheNextInstanceCopiesTheNewOne) {
    MeshView* gun = nullptr;
    MeshView* base = nullptr;
    Load([&](Scene& scene) {
        gun = &AddView(scene, "Gun", shared);
        base = &AddView(scene, "Base", shared);
    });
    const std::shared_ptr<Material> gunInstance = gun->MaterialInstance();
    const auto ghost = std::make_shared<Material>("Ghost");
    gun->SetMaterial(ghost);
    base->SetMaterial(ghost);
    EXPECT_EQ(gun->SharedMaterial(), ghost);
    gun->SetMaterial(gunInstance);
    // The gun's copy is a foreign material to the base, even though it is already an instance. The
    // base must therefore copy it when asked for its own, or the two views would colour each
    // other.
    base->SetMaterial(gunInstance);
    EXPECT_EQ(base->SharedMaterial(), gunInstance);

    const std::shared_ptr<Material> baseInstance = base->MaterialInstance();
    EXPECT_NE(baseInstance, gunInstance);
    EXPECT_EQ(baseInstance->GetColor("_Color"), gunInstance->GetColor("_Color"));
    EXPECT_THROW(gun->SetMaterial(nullptr), std::invalid_argument);
}

TEST_F(MeshViewTest, MaterialSlots_EachHaveTheirOwnInstances) {
    const auto face = std::make_shared<Material>("Face");
    MeshView* view = nullptr;
    Load([&](Scene& scene) {
        view = &scene.CreateObject("Zombie").AddComponent<MeshView>(
            mesh, std::vector<std::shared_ptr<Material>>{shared, face});
    });
    ASSERT_EQ(view->MaterialCount(), 2u);
    // Copies every slot in one go; the single-slot calls below must then return these same objects
    // and make no second copy.
    const std::vector<std::shared_ptr<Material>> instances = view->MaterialInstances();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0]->Name(), "Zombie (Instance)");
    EXPECT_EQ(instances[1]->Name(), "Face (Instance)");
    EXPECT_EQ(view->SharedMaterial(1), instances[1]);
    EXPECT_EQ(view->MaterialInstance(1), instances[1]);
    instances[1]->SetColor("_Color", Green);
    EXPECT_NE(face->GetColor("_Color"), Green);

    // Two slots make 0 and 1 the valid indices, so 2 is the first one out of range.
    EXPECT_THROW(view->SharedMaterial(2), std::out_of_range);
    EXPECT_THROW(view->SetMaterial(1, nullptr), std::invalid_argument);
    // A view needs at least one slot, and the constructor itself refuses an empty list, so no
    // scene is needed to see it throw.
    EXPECT_THROW(MeshView(mesh, std::vector<std::shared_ptr<Material>>{}), std::invalid_argument);
}

TEST_F(MeshViewTest, MaterialSlots_BeyondTheSecond_AreSetAndCopiedOneByOne) {
    const auto face = std::make_shared<Material>("Face");
    const auto hair = std::make_shared<Material>("Hair");
    MeshView* view = nullptr;
    Load([&](Scene& scene) {
        // Slots 1 and 2 start on the same material, so setting or copying by material instead of
        // by index would also change slot 1.
        view = &scene.CreateObject("Zombie").AddComponent<MeshView>(
            mesh, std::vector<std::shared_ptr<Material>>{shared, face, face});
    });
    view->SetMaterial(2, hair);
    EXPECT_EQ(view->SharedMaterial(1), face);
    EXPECT_EQ(view->SharedMaterial(2), hair);
    const std::shared_ptr<Material> own = view->MaterialInstance(2);
    EXPECT_EQ(own->Name(), "Hair (Instance)");
    EXPECT_EQ(view->SharedMaterial(2), own);
    EXPECT_EQ(view->SharedMaterial(1), face);
    EXPECT_EQ(view->SharedMaterial(0), shared);
    EXPECT_THROW(view->MaterialInstance(3), std::out_of_range);
}

TEST_F(MeshViewTest, SkinnedMeshView_IsFoundAmongChildrenAsItsOwnKind) {
    Load([&](Scene& scene) {
        SceneObject& zombie = scene.CreateObject("Zombie");
        // The hat is made first and holds a plain MeshView, so the search has to tell the two
        // kinds apart and not settle for any view.
        scene.CreateObject("Hat", &zombie.GetTransform()).AddComponent<MeshView>(mesh, shared);
        scene.CreateObject("Body", &zombie.GetTransform())
            .AddComponent<SkinnedMeshView>(mesh, shared);
    });
    const SkinnedMeshView* body =
        ActiveScene().FindByName("Zombie")->GetComponentInChildren<SkinnedMeshView>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetObject().Name(), "Body");
}

TEST_F(MeshViewTest, ColourTween_ReachesItsColourAndDiesWithItsTarget) {
    MeshView* view = nullptr;
    Load([&](Scene& scene) { view = &AddView(scene, "A", shared); });
    const std::shared_ptr<Material> material = view->MaterialInstance();
    // The tween is tied to the view's life, not to the material's: the material is also held by
    // this test and would outlast the view.
    TweenColor(ActiveScene().Tweens(), material, view->Life(), "_Color", Red, 0.5f)
        .SetEase(Ease::Linear);
    // Fifteen frames are half of the 0.5 s. On the way from White to Red, green falls from 1 to
    // 0.5 while red stays at 1.
    RunFrames(15);
    const Color halfway = material->GetColor("_Color");
    EXPECT_NEAR(halfway.r, 1.0f, 1e-5f);
    EXPECT_NEAR(halfway.g, 0.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(material->GetColor("_Color"), Red);

    TweenColor(ActiveScene().Tweens(), material, view->Life(), "_EmissionColor", Green, 1.0f);
    RunFrames(10);
    const Color before = material->GetColor("_EmissionColor");
    // Ten frames into a tween of one second the view goes, and its life with it. The material is
    // still held here, so an unchanged colour shows that writing stopped, and the count of 0 that
    // the tween was removed and not merely idle.
    ActiveScene().DestroyNow(view->GetObject());
    RunFrames(10);
    EXPECT_EQ(material->GetColor("_EmissionColor"), before);
    EXPECT_EQ(ActiveScene().Tweens().ActiveCount(), 0u);
}

TEST_F(MeshViewTest, ColourTweens_WriteTheirPropertiesWhileTheMaterialGainsOthers) {
    MeshView* view = nullptr;
    Load([&](Scene& scene) { view = &AddView(scene, "A", shared); });
    const std::shared_ptr<Material> material = view->MaterialInstance();
    // Gives the property a colour to start from before its tween is made.
    material->SetColor("_RimColor", Colors::Black);
    for (const char* property : {"_Color", "_RimColor"}) {
        TweenColor(ActiveScene().Tweens(), material, view->Life(), property, Green, 0.5f)
            .SetEase(Ease::Linear);
    }
    RunFrames(15);
    // Adding this many properties halfway through can make the material's storage move. A tween
    // that had kept a pointer to its colour from the start would then write to the wrong place,
    // and the final colours below would not be Green.
    for (int i = 0; i < 32; ++i) material->SetColor("_Extra" + std::to_string(i), Colors::Clear);
    RunFrames(15);
    EXPECT_EQ(material->GetColor("_Color"), Green);
    EXPECT_EQ(material->GetColor("_RimColor"), Green);
}

}  // namespace
}  // namespace engine::testing
