#include "train/authoring/ZombieTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshView.h"
#include "train/Train/ChunkMovement.h"
#include "train/Units/RagdollController.h"
#include "train/Units/ZombieAnimationManager.h"
#include "train/authoring/ChildAt.h"
#include "train/authoring/TrainLayers.h"

namespace Scripts::authoring {

namespace {

using engine::SceneObject;

constexpr float Height = 1.8f;
constexpr float AttackHit = 0.35f;  // seconds into the attack clip

std::vector<engine::AnimatorState> ZombieStates() {
    return {{"Idle", 1.0f, true, {}},
            {"Run", 0.6f, true, {}},
            {"Attack", 0.7f, false, {{AttackHit, "Attack"}}},
            {"Climb", 0.7f, false, {}}};
}

// One template's meshes and materials, shared by all its zombies.
struct ZombieLook {
    std::shared_ptr<const engine::Mesh> torso = engine::Primitives::Box({0.6f, 0.7f, 0.35f});
    std::shared_ptr<const engine::Mesh> head = engine::Primitives::Sphere(0.22f, 10, 6);
    std::shared_ptr<const engine::Mesh> limb = engine::Primitives::Box({0.16f, 0.7f, 0.18f});
    std::shared_ptr<const engine::Mesh> dust = engine::Primitives::Cylinder(0.4f, 0.05f, 8);
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> clothes;
    std::shared_ptr<engine::Material> dustColor =
        engine::Material::Colored("Dust", {0.7f, 0.6f, 0.45f, 1.0f});
};

// A ragdoll limb: a solid box and a body, both off while the zombie lives.
void Limb(SceneObject& part, glm::vec3 size) {
    part.SetLayer(TrainLayers::Ragdoll);
    part.AddComponent<engine::BoxCollider>().SetSize(size);
    part.AddComponent<engine::RigidBody>().SetKinematic(true);
}

void BuildZombie(SceneObject& root, const ZombieContent& content, const ZombieLook& look) {
    root.SetLayer(TrainLayers::Zombie);
    root.GetTransform().SetLocalScale(glm::vec3(content.scale));

    SceneObject& body = ChildAt(root, "Body", {});
    SceneObject& torso = ChildAt(body, "Torso", {0.0f, 1.15f, 0.0f});
    torso.AddComponent<engine::SkinnedMeshView>(look.torso, look.clothes);
    Limb(torso, {0.6f, 0.7f, 0.35f});
    ChildAt(torso, "Head", {0.0f, 0.55f, 0.0f}).AddComponent<engine::MeshView>(look.head, look.skin);
    ChildAt(torso, "ArmL", {-0.4f, 0.0f, 0.15f}).AddComponent<engine::MeshView>(look.limb, look.skin);
    ChildAt(torso, "ArmR", {0.4f, 0.0f, 0.15f}).AddComponent<engine::MeshView>(look.limb, look.skin);
    for (auto [name, x] : {std::pair{"LegL", -0.16f}, std::pair{"LegR", 0.16f}}) {
        SceneObject& leg = ChildAt(body, name, {x, 0.4f, 0.0f});
        leg.AddComponent<engine::MeshView>(look.limb, look.clothes);
        Limb(leg, {0.16f, 0.7f, 0.18f});
    }
    SceneObject& shootPoint = ChildAt(body, "ShootPoint", {0.0f, 1.2f, 0.0f});
    SceneObject& dust = ChildAt(body, "Dust", {0.0f, 0.03f, -0.2f});
    dust.AddComponent<engine::MeshView>(look.dust, look.dustColor);

    root.AddComponent<Train::ChunkMovement>().SetSpeed(content.speed);
    auto& animator = root.AddComponent<engine::Animator>();
    root.AddComponent<Units::Zombie>(content.base, content.settings,
                                     Units::Zombie::Links{&shootPoint.GetTransform(), &dust});
    for (engine::AnimatorState& state : ZombieStates()) animator.AddState(std::move(state));
    root.AddComponent<Units::ZombieAnimationManager>(animator);
    root.AddComponent<Units::RagdollController>();
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({0.7f, Height, 0.6f});
    trigger.SetCenter({0.0f, Height * 0.5f, 0.0f});
}

}  // namespace

Units::ZombieTemplate MakeZombieTemplate(const ZombieContent& content) {
    auto look = std::make_shared<ZombieLook>();
    look->skin = engine::Material::Colored("Skin", content.bodyColor);
    look->clothes = engine::Material::Colored(
        "Clothes", {content.bodyColor.r * 0.5f, content.bodyColor.g * 0.45f,
                    content.bodyColor.b * 0.6f, 1.0f});
    auto object = std::make_shared<const engine::Template>(
        content.name,
        [content, look](SceneObject& root) { BuildZombie(root, content, *look); });
    return {std::move(object), content.base, content.settings};
}

}  // namespace Scripts::authoring
