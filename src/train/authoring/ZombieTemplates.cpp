#include "train/authoring/ZombieTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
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
// Round the figure from its feet, arms raised; the sphere is centred on the feet.
constexpr float FigureRadius = 2.2f;
constexpr float AttackHit = 0.35f;  // seconds into the attack clip

using engine::PartKey;
using engine::PartProperty;
using engine::PartTrack;

// A part turning about its own x axis through the angles, evenly over the clip.
PartTrack Turn(const char* part, float seconds, std::initializer_list<float> degrees) {
    PartTrack track{part, PartProperty::Rotation, {}};
    const float step = seconds / static_cast<float>(degrees.size() - 1);
    float time = 0.0f;
    for (float angle : degrees) {
        track.keys.push_back(PartKey{time, {angle, 0.0f, 0.0f}});
        time += step;
    }
    return track;
}

// Arms reach forward at -80 degrees; legs swing about the hips.
std::vector<engine::AnimatorState> ZombieStates() {
    constexpr float Run = 0.6f;
    constexpr float Attack = 0.7f;
    constexpr float Climb = 0.7f;
    engine::AnimatorState attack{"Attack", Attack, false, {{AttackHit, "Attack"}}, {}};
    attack.tracks = {PartTrack{"Body/Arms",
                               PartProperty::Rotation,
                               {PartKey{0.0f, {-80, 0, 0}}, PartKey{0.25f, {-150, 0, 0}},
                                PartKey{AttackHit, {-30, 0, 0}}, PartKey{Attack, {-80, 0, 0}}}}};
    return {{"Idle", 1.0f, true, {}, {Turn("Body/Arms", 1.0f, {-70, -80, -70})}},
            {"Run",
             Run,
             true,
             {},
             {Turn("Body/LegL", Run, {30, -30, 30}), Turn("Body/LegR", Run, {-30, 30, -30}),
              Turn("Body/Arms", Run, {-75, -90, -75})}},
            std::move(attack),
            {"Climb",
             Climb,
             false,
             {},
             {Turn("Body/Arms", Climb, {-170, -120, -170}),
              Turn("Body/LegL", Climb, {-40, 10, -40}), Turn("Body/LegR", Climb, {10, -40, 10})}}};
}

// Primitives moved to their places and joined into one mesh, so that a part that never moves
// on its own costs no object.
// Each piece is a sub-mesh of its own, for a material of its own.
std::shared_ptr<const engine::Mesh> Joined(
    std::initializer_list<std::pair<std::shared_ptr<const engine::Mesh>, glm::vec3>> pieces) {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    std::vector<engine::Mesh::SubMesh> subMeshes;
    for (const auto& [mesh, offset] : pieces) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        const auto first = static_cast<std::uint32_t>(indices.size());
        for (glm::vec3 position : mesh->Positions()) positions.push_back(position + offset);
        normals.insert(normals.end(), mesh->Normals().begin(), mesh->Normals().end());
        for (std::uint32_t index : mesh->Indices()) indices.push_back(base + index);
        subMeshes.push_back({first, static_cast<std::uint32_t>(indices.size()) - first});
    }
    return std::make_shared<const engine::Mesh>(std::move(positions), std::move(normals),
                                                std::move(indices), std::move(subMeshes));
}

constexpr float Hips = 0.75f;      // the legs hang from here
constexpr float Shoulders = 1.4f;  // the arms swing from here
constexpr glm::vec3 Torso{0.6f, 0.7f, 0.35f};
constexpr glm::vec3 Leg{0.16f, 0.75f, 0.18f};
constexpr glm::vec3 Arm{0.16f, 0.65f, 0.18f};

// The ragdoll's limbs: the torso, and the legs hanging from it at the hips.
std::shared_ptr<const std::vector<Units::RagdollController::Limb>> RagdollLimbs() {
    using Limb = Units::RagdollController::Limb;
    return std::make_shared<const std::vector<Limb>>(
        std::vector<Limb>{{"Body", Torso, {0.0f, 1.15f, 0.0f}, -1},
                          {"Body/LegL", Leg, {0.0f, -Leg.y * 0.5f, 0.0f}, 0},
                          {"Body/LegR", Leg, {0.0f, -Leg.y * 0.5f, 0.0f}, 0}});
}

// One template's meshes, materials and animator states, shared by all its zombies.
struct ZombieLook {
    // The torso with the head on it, the body's one skinned view.
    std::shared_ptr<const engine::Mesh> body =
        Joined({{engine::Primitives::Box(Torso), {0.0f, 1.15f, 0.0f}},
                {engine::Primitives::Sphere(0.22f, 10, 6), {0.0f, 1.72f, 0.0f}}});
    // Both arms, hanging from the shoulders.
    std::shared_ptr<const engine::Mesh> arms =
        Joined({{engine::Primitives::Box(Arm), {-0.4f, -Arm.y * 0.5f, 0.0f}},
                {engine::Primitives::Box(Arm), {0.4f, -Arm.y * 0.5f, 0.0f}}});
    // A leg hanging from the hips.
    std::shared_ptr<const engine::Mesh> leg =
        Joined({{engine::Primitives::Box(Leg), {0.0f, -Leg.y * 0.5f, 0.0f}}});
    std::shared_ptr<const engine::Mesh> dust = engine::Primitives::Cylinder(0.4f, 0.05f, 8);
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> clothes;
    std::shared_ptr<engine::Material> dustColor =
        engine::Material::Colored("Dust", {0.7f, 0.6f, 0.45f, 1.0f});
    engine::SharedAnimatorStates states =
        std::make_shared<const engine::AnimatorStates>(ZombieStates());
    Units::RagdollController::Settings ragdoll{TrainLayers::Ragdoll, RagdollLimbs()};
};

void BuildZombie(SceneObject& root, const ZombieContent& content, const ZombieLook& look) {
    root.SetLayer(TrainLayers::Zombie);
    root.GetTransform().SetLocalScale(glm::vec3(content.scale));

    SceneObject& body = ChildAt(root, "Body", {});
    body.AddComponent<engine::SkinnedMeshView>(
        look.body, std::vector<std::shared_ptr<engine::Material>>{look.clothes, look.skin});
    ChildAt(body, "Arms", {0.0f, Shoulders, 0.0f})
        .AddComponent<engine::MeshView>(look.arms, look.skin);
    for (auto [name, x] : {std::pair{"LegL", -0.16f}, std::pair{"LegR", 0.16f}}) {
        ChildAt(body, name, {x, Hips, 0.0f}).AddComponent<engine::MeshView>(look.leg, look.clothes);
    }
    SceneObject& dust = ChildAt(body, "Dust", {0.0f, 0.03f, -0.2f});
    dust.AddComponent<engine::MeshView>(look.dust, look.dustColor);

    // On the unit rather than on the body: the turrets read it every frame, and a point one level
    // down costs them half what one two levels down does. The zombie keeps it on the body.
    SceneObject& shootPoint = ChildAt(root, "ShootPoint", {0.0f, 1.2f, 0.0f});

    root.AddComponent<Train::ChunkMovement>().SetSpeed(content.speed);
    auto& animator = root.AddComponent<engine::Animator>(look.states);
    animator.SetCullingMode(engine::Animator::CullingMode::CullUpdateTransforms,
                            FigureRadius * content.scale);
    root.AddComponent<Units::Zombie>(content.base, content.settings,
                                     Units::Zombie::Links{&shootPoint.GetTransform(), &dust});
    root.AddComponent<Units::ZombieAnimationManager>(animator);
    root.AddComponent<Units::RagdollController>(look.ragdoll);
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({ZombieTriggerWidth, Height, 0.6f});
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
        content.name, [content, look](SceneObject& root) { BuildZombie(root, content, *look); });
    return {std::move(object), content.base, content.settings};
}

}  // namespace Scripts::authoring
