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

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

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

// Primitives moved to their places and joined into one mesh, so that a part that never moves
// on its own costs no object.
std::shared_ptr<const engine::Mesh> Joined(
    std::initializer_list<std::pair<std::shared_ptr<const engine::Mesh>, glm::vec3>> pieces) {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    for (const auto& [mesh, offset] : pieces) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (glm::vec3 position : mesh->Positions()) positions.push_back(position + offset);
        normals.insert(normals.end(), mesh->Normals().begin(), mesh->Normals().end());
        for (std::uint32_t index : mesh->Indices()) indices.push_back(base + index);
    }
    return std::make_shared<const engine::Mesh>(std::move(positions), std::move(normals),
                                                std::move(indices));
}

constexpr float Hips = 0.75f;          // the legs hang from here
constexpr float Shoulders = 1.4f;      // the arms swing from here
constexpr glm::vec3 Torso{0.6f, 0.7f, 0.35f};
constexpr glm::vec3 Leg{0.16f, 0.75f, 0.18f};
constexpr glm::vec3 Arm{0.16f, 0.65f, 0.18f};

// One template's meshes and materials, shared by all its zombies.
struct ZombieLook {
    // The torso with the head on it, the body's one skinned view.
    std::shared_ptr<const engine::Mesh> body =
        Joined({{engine::Primitives::Box(Torso), {0.0f, 1.15f, 0.0f}},
                {engine::Primitives::Sphere(0.22f, 10, 6), {0.0f, 1.72f, 0.0f}}});
    // Both arms reaching forward, hanging from the shoulders.
    std::shared_ptr<const engine::Mesh> arms =
        Joined({{engine::Primitives::Box(Arm), {-0.4f, -0.25f, 0.12f}},
                {engine::Primitives::Box(Arm), {0.4f, -0.25f, 0.12f}}});
    // A leg hanging from the hips.
    std::shared_ptr<const engine::Mesh> leg =
        Joined({{engine::Primitives::Box(Leg), {0.0f, -Leg.y * 0.5f, 0.0f}}});
    std::shared_ptr<const engine::Mesh> dust = engine::Primitives::Cylinder(0.4f, 0.05f, 8);
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> clothes;
    std::shared_ptr<engine::Material> dustColor =
        engine::Material::Colored("Dust", {0.7f, 0.6f, 0.45f, 1.0f});
};

// A ragdoll limb: a solid box and a body, both off while the zombie lives.
void Limb(SceneObject& part, glm::vec3 size, glm::vec3 centre) {
    part.SetLayer(TrainLayers::Ragdoll);
    auto& box = part.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    part.AddComponent<engine::RigidBody>().SetKinematic(true);
}

void BuildZombie(SceneObject& root, const ZombieContent& content, const ZombieLook& look) {
    root.SetLayer(TrainLayers::Zombie);
    root.GetTransform().SetLocalScale(glm::vec3(content.scale));

    SceneObject& body = ChildAt(root, "Body", {});
    body.AddComponent<engine::SkinnedMeshView>(look.body, look.clothes);
    Limb(body, Torso, {0.0f, 1.15f, 0.0f});
    ChildAt(body, "Arms", {0.0f, Shoulders, 0.0f}).AddComponent<engine::MeshView>(look.arms, look.skin);
    for (auto [name, x] : {std::pair{"LegL", -0.16f}, std::pair{"LegR", 0.16f}}) {
        SceneObject& leg = ChildAt(body, name, {x, Hips, 0.0f});
        leg.AddComponent<engine::MeshView>(look.leg, look.clothes);
        Limb(leg, Leg, {0.0f, -Leg.y * 0.5f, 0.0f});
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
