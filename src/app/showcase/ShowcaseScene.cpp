/*
 * Builds a fixed scene that shows several engine features in one view: a walker driven by one
 * keyed stride, a jointed figure that physics drops behind it, a number bobbing on a tween, and an
 * arrow on the canvas. The camera, the fog colour and the drawn ground come first, then the three
 * larger parts, which share nothing but the scene. Once built, the animator, the tween and the
 * physics do the moving.
 */
#include "app/showcase/ShowcaseScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app::showcase {
namespace {

using engine::PartKey;
using engine::PartProperty;
using engine::PartTrack;

// Seconds of one stride.
constexpr float StrideSeconds = 0.8f;

// Two meshes as the two sub-meshes of one, the second moved by `offset`.
std::shared_ptr<const engine::Mesh> Joined(const engine::Mesh& first, const engine::Mesh& second,
                                           glm::vec3 offset) {
    std::vector<glm::vec3> positions = first.Positions();
    std::vector<glm::vec3> normals = first.Normals();
    std::vector<std::uint32_t> indices = first.Indices();
    // The second mesh's vertices follow the first's, so its indices must be shifted by that count:
    // after 24 positions, its index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const glm::vec3 position : second.Positions()) positions.push_back(position + offset);
    // The normals are copied unchanged, since moving a mesh doesn't turn its faces.
    normals.insert(normals.end(), second.Normals().begin(), second.Normals().end());
    for (const std::uint32_t index : second.Indices()) indices.push_back(base + index);
    // Each sub-mesh is a start and a count of indices. With 36 indices in the first mesh and 60 in
    // the second, the pair is {0, 36} and {36, 60}.
    const auto split = static_cast<std::uint32_t>(first.Indices().size());
    const auto total = static_cast<std::uint32_t>(indices.size());
    return std::make_shared<const engine::Mesh>(
        std::move(positions), std::move(normals), std::move(indices),
        std::vector<engine::Mesh::SubMesh>{{0, split}, {split, total - split}});
}

// A limb hanging from a joint, swinging about x from +degrees to -degrees and back.
PartTrack Swing(std::string part, float degrees) {
    // The last key equals the first, so the stride can repeat without a jump; the opposite swing
    // falls at 0.4 seconds.
    return PartTrack{
        std::move(part),
        PartProperty::Rotation,
        {PartKey{0.0f, {degrees, 0, 0}}, PartKey{StrideSeconds * 0.5f, {-degrees, 0, 0}},
         PartKey{StrideSeconds, {degrees, 0, 0}}}};
}

void AddLimb(engine::Scene& scene, engine::SceneObject& figure, const char* joint, glm::vec3 at,
             glm::vec3 size, const std::shared_ptr<engine::Material>& material) {
    // The pivot carries the joint's name and the rotation, while the visible box is its child;
    // turning the box itself would spin it about its middle.
    engine::SceneObject& pivot = scene.CreateObject(joint, &figure.GetTransform());
    pivot.GetTransform().SetLocalPosition(at);
    engine::SceneObject& limb = scene.CreateObject("Limb", &pivot.GetTransform());
    // Lowered by half its length so that its top meets the joint. A leg of 0.95 hung at height 1.0
    // ends 0.05 above the ground.
    limb.GetTransform().SetLocalPosition({0, -size.y * 0.5f, 0});
    limb.AddComponent<engine::MeshView>(engine::Primitives::Box(size), material);
}

void AddWalker(engine::Scene& scene) {
    engine::SceneObject& figure = scene.CreateObject("Walker");
    // Seen from the side, so that the swing of the legs shows.
    figure.GetTransform().SetEulerAngles({0, 90, 0});
    const auto shirt = engine::Material::Colored("Shirt", {0.2f, 0.4f, 0.9f, 1});
    const auto skin = engine::Material::Colored("Skin", {0.95f, 0.75f, 0.6f, 1});
    const auto trousers = engine::Material::Colored("Trousers", {0.25f, 0.25f, 0.3f, 1});
    engine::SceneObject& body = scene.CreateObject("Body", &figure.GetTransform());
    // The torso is 0.7 high, so it spans 1.0 to 1.7: its lower edge meets the leg joints, and the
    // arm joints at 1.65 lie just below its top.
    body.GetTransform().SetLocalPosition({0, 1.35f, 0});
    // The materials go in sub-mesh order: shirt for the box, skin for the sphere that makes the
    // head.
    body.AddComponent<engine::MeshView>(
        Joined(*engine::Primitives::Box({0.5f, 0.7f, 0.3f}), *engine::Primitives::Sphere(0.22f),
               {0, 0.6f, 0}),
        std::vector<std::shared_ptr<engine::Material>>{shirt, skin});
    AddLimb(scene, figure, "LegL", {-0.13f, 1.0f, 0}, {0.18f, 0.95f, 0.2f}, trousers);
    AddLimb(scene, figure, "LegR", {0.13f, 1.0f, 0}, {0.18f, 0.95f, 0.2f}, trousers);
    AddLimb(scene, figure, "ArmL", {-0.33f, 1.65f, 0}, {0.14f, 0.7f, 0.14f}, skin);
    AddLimb(scene, figure, "ArmR", {0.33f, 1.65f, 0}, {0.14f, 0.7f, 0.14f}, skin);
    // The tracks find their limbs by the joint names used above, so a rename must be made in both
    // places. Opposite signs put the two legs out of step, and each arm swings against the leg on
    // its own side.
    figure.AddComponent<engine::Animator>(std::vector<engine::AnimatorState>{
        {"Run",
         StrideSeconds,
         true,
         {},
         {Swing("LegL", 35), Swing("LegR", -35), Swing("ArmL", -40), Swing("ArmR", 40)}}});

    // Kept outside the figure, so the walker's quarter turn doesn't affect it and its positions
    // are plain world ones.
    engine::SceneObject& number = scene.CreateObject("DamageNumber");
    number.GetTransform().SetPosition({0, 2.35f, 0});
    auto& label = number.AddComponent<engine::WorldText>();
    label.SetText("25");
    label.SetColor({1.0f, 0.2f, 0.1f, 1});
    label.SetSize(0.45f);
    // Rises from 2.35 to 2.6 in 1.5 seconds, then goes back and forth for as long as the tween
    // lives.
    scene.Tweens()
        .Move(number.GetTransform(), {0, 2.6f, 0}, 1.5f)
        .SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo);
}

// One limb of the ragdoll: a box that falls under gravity, joined at `anchor` (in its own
// space) to `parent` when there is one.
engine::RigidBody& AddRagdollLimb(engine::Scene& scene, glm::vec3 at, glm::vec3 size,
                                  const std::shared_ptr<engine::Material>& material,
                                  engine::RigidBody* parent, glm::vec3 anchor) {
    // Each limb is a root object, so `at` is a world position and the joints alone hold the figure
    // together.
    engine::SceneObject& limb = scene.CreateObject("RagdollLimb");
    limb.GetTransform().SetPosition(at);
    limb.AddComponent<engine::MeshView>(engine::Primitives::Box(size), material);
    // The collider has the same size as the drawn box, so what is seen is what touches the ground.
    limb.AddComponent<engine::BoxCollider>().SetSize(size);
    auto& body = limb.AddComponent<engine::RigidBody>();
    // The torso comes without a parent and gets no joint, so it has to be made before the limbs
    // that hang on it.
    if (parent != nullptr) {
        auto& joint = limb.AddComponent<engine::Joint>();
        joint.SetConnectedBody(parent);
        joint.SetAnchor(anchor);
    }
    return body;
}

// A figure dropped flat behind the walker, its limbs joined to the torso: it lands on the
// ground and comes to rest there.
void AddRagdoll(engine::Scene& scene) {
    engine::SceneObject& ground = scene.CreateObject("GroundCollider");
    // The box is 1 thick, so centring it at -0.5 puts its top at height 0, level with the drawn
    // ground.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({30, 1, 30});
    const auto green = engine::Material::Colored("Zombie", {0.45f, 0.7f, 0.35f, 1});
    const auto rags = engine::Material::Colored("Rags", {0.5f, 0.35f, 0.25f, 1});
    // The torso is 0.3 thick, so from a centre at 0.6 its underside falls 0.45 to the ground. At z
    // = 2.5 it lies beyond the walker as the camera sees it.
    const glm::vec3 torso{1.2f, 0.6f, 2.5f};
    engine::RigidBody& body = AddRagdollLimb(scene, torso, {0.7f, 0.3f, 0.5f}, rags, nullptr, {});
    // The head's joint is on the side facing the torso, at x = -0.55 + 0.18 = -0.37, just outside
    // the torso's end at -0.35.
    AddRagdollLimb(scene, torso + glm::vec3(-0.55f, 0, 0), {0.36f, 0.3f, 0.32f}, green, &body,
                   {0.18f, 0, 0});
    // Each pass adds one leg and one arm, mirrored in z about the torso's middle.
    for (const float side : {-1.0f, 1.0f}) {
        // The joint lies at 0.8 - 0.45 = 0.35, exactly the torso's other end. The legs are 0.2
        // wide and their centres 0.26 apart, so they start 0.06 clear of each other.
        AddRagdollLimb(scene, torso + glm::vec3(0.8f, 0, 0.13f * side), {0.9f, 0.18f, 0.2f}, rags,
                       &body, {-0.45f, 0, 0});
        // The arm's joint falls at 0.05 - 0.35 = -0.30, near the head, and the arm lies along the
        // torso's side.
        AddRagdollLimb(scene, torso + glm::vec3(0.05f, 0, 0.4f * side), {0.7f, 0.14f, 0.14f}, green,
                       &body, {-0.35f, 0, 0});
    }
}

// A yellow arrow turned about its tail, pointing up and to the right.
void AddArrow(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& arrow = scene.CreateObject("Arrow", &canvas.GetTransform());
    auto& shaft = arrow.AddComponent<engine::UiRect>();
    // Both anchors are the same point, centred and four fifths of the way up, so the shaft keeps
    // its own size on any canvas.
    shaft.SetAnchors({0.5f, 0.8f}, {0.5f, 0.8f});
    // The pivot is the middle of the left edge: position and rotation both apply to the tail,
    // which stays put as the arrow turns.
    shaft.SetPivot({0.0f, 0.5f});
    shaft.SetAnchoredPosition({-200, 0});
    shaft.SetSizeDelta({360, 40});
    arrow.AddComponent<engine::Image>().SetColor({1.0f, 0.85f, 0.1f, 1});
    // At 30 degrees the 360-unit shaft reaches about 312 to the right and 180 up from its tail.
    arrow.GetTransform().SetLocalEulerAngles({0, 0, 30});
    engine::SceneObject& tip = scene.CreateObject("Tip", &arrow.GetTransform());
    auto& head = tip.AddComponent<engine::UiRect>();
    // Anchored to the middle of the shaft's right edge, the head stays at the tip and takes on the
    // shaft's rotation.
    head.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    head.SetSizeDelta({90, 90});
    tip.AddComponent<engine::Image>().SetColor({1.0f, 0.85f, 0.1f, 1});
    // Turned by 45 degrees, the square has a corner pointing along the shaft; it is about 127
    // units across there, against the shaft's 40.
    tip.GetTransform().SetLocalEulerAngles({0, 0, 45});
}

}  // namespace

void BuildShowcaseScene(engine::Scene& scene) {
    engine::SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::MainCameraTag));
    eye.GetTransform().SetPosition({0, 2.0f, -5.5f});
    // Tilted 8 degrees down from a height of 2, the view's centre passes the walker at about 1.2,
    // near the middle of its body.
    eye.GetTransform().SetEulerAngles({8, 0, 0});
    eye.AddComponent<engine::Camera>();
    auto& look = scene.CreateObject("Look").AddComponent<engine::RenderSettings>();
    look.SetFogColor({0.55f, 0.75f, 0.95f, 1});
    scene.CreateObject("Ground").AddComponent<engine::MeshView>(
        engine::Primitives::Plane({30, 30}),
        engine::Material::Colored("Grass", {0.35f, 0.65f, 0.3f, 1}));
    AddWalker(scene);
    AddRagdoll(scene);
    AddArrow(scene);
}

}  // namespace app::showcase
