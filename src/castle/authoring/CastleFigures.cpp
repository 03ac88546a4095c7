/*
 * Builds the units' bodies out of boxes, spheres and cylinders, and adds particle effects to
 * objects. BuildFigure creates Root under the unit and the model under Root, lets the shape choose
 * which builder fills the model, then adds the animator and the health bar. Builders place visible
 * pieces with Part and unscaled pivots with Joint, and take meshes and materials from caches that
 * all figures share. The order of creation matters, because the model and the health bar are found
 * by their child index under Root.
 */
#include "castle/authoring/CastleFigures.h"

#include "castle/SceneContract.h"
#include "castle/WorldBar.h"
#include "castle/authoring/CastleAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace castle::authoring {

namespace {

// Used for the back, the fill and WorldBar's width alike, so a full bar covers its back from end
// to end.
constexpr float BarWidth = 1.2f;
constexpr engine::Color Skin{0.95f, 0.8f, 0.65f, 1.0f};
constexpr engine::Color Dark{0.15f, 0.15f, 0.18f, 1.0f};
constexpr engine::Color BarBack{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color BarFill{0.2f, 0.85f, 0.25f, 1.0f};

// Meshes are shared by every figure, so that each part draws as one batch.
struct Meshes {
    std::shared_ptr<const engine::Mesh> box = engine::Primitives::Box();
    // A radius of 0.5 makes the sphere 1 across, so the size given to Part is the diameter: a
    // person of height 2 gets a head of 0.44.
    std::shared_ptr<const engine::Mesh> sphere = engine::Primitives::Sphere(0.5f, 12, 6);
    std::shared_ptr<const engine::Mesh> cylinder = engine::Primitives::Cylinder(0.5f, 1.0f, 12);
};

const Meshes& Shared() {
    // Built on the first call and not at program start, then kept until the program ends.
    static const Meshes meshes;
    return meshes;
}

engine::SceneObject& Part(engine::SceneObject& parent, std::string_view name,
                          const std::shared_ptr<const engine::Mesh>& mesh,
                          const std::shared_ptr<engine::Material>& material, glm::vec3 position,
                          glm::vec3 size) {
    engine::SceneObject& part =
        parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
    part.GetTransform().SetLocalPosition(position);
    // The scale sits on the part itself, so whatever is parented to a part is stretched with it;
    // BuildToilet's eyes depend on this.
    part.GetTransform().SetLocalScale(size);
    part.AddComponent<engine::MeshView>(mesh, material);
    return part;
}

engine::SceneObject& Joint(engine::SceneObject& parent, std::string_view name, glm::vec3 position) {
    engine::SceneObject& joint =
        parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
    // No scale is set, so whatever hangs from a joint keeps its own size and turns about this
    // point without being skewed.
    joint.GetTransform().SetLocalPosition(position);
    return joint;
}

// One material per colour for every figure, so that equal parts draw in one instanced batch;
// nothing changes a figure's materials afterwards.
std::shared_ptr<engine::Material> Paint(engine::Color color) {
    // The key is the exact four channel values, so colours that differ even slightly get separate
    // materials and separate batches.
    static std::map<std::array<float, 4>, std::shared_ptr<engine::Material>> paints;
    // Indexing inserts an empty pointer for a new colour, and the reference lets the next line
    // fill that entry in place.
    std::shared_ptr<engine::Material>& paint = paints[{color.r, color.g, color.b, color.a}];
    if (!paint) paint = engine::Material::Colored("Paint", color);
    return paint;
}

// A body, a head, and arms and legs hanging from shoulder and hip joints, which the poses turn.
engine::SceneObject* BuildPerson(engine::SceneObject& model, engine::Color color, float h) {
    const Meshes& mesh = Shared();
    const auto body = Paint(color);
    const auto skin = Paint(Skin);
    const auto dark = Paint(Dark);
    // The box reaches from 0.37h to 0.73h, so its lower edge meets the hip joints at 0.37h and the
    // shoulders at 0.71h lie just below its top.
    Part(model, "Body", mesh.box, body, {0, h * 0.55f, 0}, {h * 0.32f, h * 0.36f, h * 0.2f});
    Part(model, "Head", mesh.sphere, skin, {0, h * 0.86f, 0}, glm::vec3(h * 0.22f));
    engine::SceneObject* hand = nullptr;
    // The side is also the sign of x, so one pass of the loop builds the left limbs and the next
    // mirrors them at the right.
    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side > 0.0f;
        engine::SceneObject& shoulder =
            Joint(model, right ? "RightArm" : "LeftArm", {side * h * 0.21f, h * 0.71f, 0});
        // Centred half its length below the joint, so the arm's upper end sits at the shoulder and
        // a turn of the joint swings the whole arm.
        Part(shoulder, "Arm", mesh.box, body, {0, -h * 0.15f, 0}, {h * 0.09f, h * 0.3f, h * 0.09f});
        // Placed at the lower end of the arm and parented to the shoulder, not to the scaled arm,
        // so it follows the swing while held objects keep their proportions.
        if (right) hand = &Joint(shoulder, "Hand", {0, -h * 0.3f, 0});
        engine::SceneObject& hip =
            Joint(model, right ? "RightLeg" : "LeftLeg", {side * h * 0.09f, h * 0.37f, 0});
        // From the hip at 0.37h the leg reaches down to 0.005h, which puts the feet practically at
        // the model's y = 0.
        Part(hip, "Leg", mesh.box, dark, {0, -h * 0.18f, 0}, {h * 0.11f, h * 0.37f, h * 0.11f});
    }
    return hand;
}

// A low round body on eight legs, with two red eyes.
void BuildSpider(engine::SceneObject& model, engine::Color color, float h) {
    const Meshes& mesh = Shared();
    const auto body = Paint(color);
    const auto eye = Paint({0.95f, 0.1f, 0.1f, 1.0f});
    Part(model, "Body", mesh.sphere, body, {0, h * 0.35f, 0}, {h * 0.7f, h * 0.4f, h * 0.8f});
    Part(model, "Head", mesh.sphere, body, {0, h * 0.38f, h * 0.42f}, glm::vec3(h * 0.32f));
    for (const float side : {-1.0f, 1.0f}) {
        // The head's front lies at 0.58h, so eyes centred at 0.56h stand out of it and make +z the
        // way the spider faces.
        Part(model, "Eye", mesh.sphere, eye, {side * h * 0.08f, h * 0.45f, h * 0.56f},
             glm::vec3(h * 0.07f));
        for (int leg = 0; leg < 4; ++leg) {
            // The joints run from front to back at 0.25h, 0.08h, -0.09h and -0.26h. The four on
            // one side share a name, so only order or position tells them apart.
            engine::SceneObject& hip =
                Joint(model, side < 0 ? "LeftLeg" : "RightLeg",
                      {side * h * 0.3f, h * 0.35f, h * (0.25f - leg * 0.17f)});
            // The sign follows the side, so the left legs mirror the right ones.
            hip.GetTransform().SetLocalEulerAngles({0, 0, side * 35.0f});
            Part(hip, "Leg", mesh.box, body, {side * h * 0.3f, -h * 0.1f, 0},
                 {h * 0.6f, h * 0.06f, h * 0.06f});
        }
    }
}

// A bowl with a seat, a tank behind it, and a face on the tank.
void BuildToilet(engine::SceneObject& model, float h) {
    const Meshes& mesh = Shared();
    const auto china = Paint({0.95f, 0.95f, 0.97f, 1.0f});
    const auto seat = Paint({0.75f, 0.78f, 0.85f, 1.0f});
    const auto eye = Paint(Dark);
    // The bowl stands on y = 0 and ends at 0.4h; the seat starts at 0.395h, so no gap shows
    // between them.
    Part(model, "Body", mesh.cylinder, china, {0, h * 0.2f, 0.1f * h},
         {h * 0.55f, h * 0.4f, h * 0.65f});
    Part(model, "Seat", mesh.cylinder, seat, {0, h * 0.42f, 0.1f * h},
         {h * 0.6f, h * 0.05f, h * 0.7f});
    engine::SceneObject& tank = Part(model, "Head", mesh.box, china, {0, h * 0.62f, -h * 0.25f},
                                     {h * 0.55f, h * 0.5f, h * 0.2f});
    // These are children of the scaled tank, so the numbers are fractions of its size: z = 0.55
    // lies just past the front face at 0.5, and 0.15 becomes 0.0825h wide, 0.075h high and 0.03h
    // deep.
    for (const float side : {-1.0f, 1.0f})
        Part(tank, "Eye", mesh.sphere, eye, {side * 0.2f, 0.15f, 0.55f}, glm::vec3(0.15f));
}

void BuildHealthBar(engine::SceneObject& root, float h) {
    engine::Scene& scene = root.GetScene();
    engine::SceneObject& bar = scene.CreateObject("HealthBar", &root.GetTransform());
    bar.GetTransform().SetLocalPosition({0, h + 0.4f, 0});
    // This extra level and the order Back, then Fill give the path Root -> 1 -> 0 -> 1 to the fill
    // image; adding a child before either one would break it.
    engine::SceneObject& frame = scene.CreateObject("Bar", &bar.GetTransform());
    const Meshes& mesh = Shared();
    // The back spans z from 0 to 0.02 and the fill from -0.025 to 0.005, so the fill stands clear
    // of the back on the -z side and their faces do not flicker.
    Part(frame, "Back", mesh.box, Paint(BarBack), {0, 0, 0.01f}, {BarWidth, 0.16f, 0.02f});
    // The image keeps the amount the rules set; WorldBar draws it as the part's width.
    engine::SceneObject& fill =
        Part(frame, "Fill", mesh.box, Paint(BarFill), {0, 0, -0.01f}, {BarWidth, 0.12f, 0.03f});
    auto& image = fill.AddComponent<engine::Image>();
    auto& view = bar.AddComponent<WorldBar>();
    view.Fill = &image;
    view.width = BarWidth;
    bar.SetActive(false);
}

}  // namespace

Figure BuildFigure(engine::SceneObject& unit, FigureShape shape, std::string_view modelName,
                   engine::Color color, float height, const std::vector<std::string_view>& states) {
    engine::Scene& scene = unit.GetScene();
    Figure figure;
    figure.root = &scene.CreateObject(std::string(SceneContract::Root), &unit.GetTransform());
    // Created before the health bar so that it becomes Root's child 0.
    figure.model = &scene.CreateObject(std::string(modelName), &figure.root->GetTransform());
    switch (shape) {
        case FigureShape::Person:
            // Only a person has a hand; for the other shapes Figure::hand stays null, so callers
            // must check it.
            figure.hand = BuildPerson(*figure.model, color, height);
            break;
        case FigureShape::Spider:
            BuildSpider(*figure.model, color, height);
            break;
        case FigureShape::Toilet:
            BuildToilet(*figure.model, height);
            break;
    }
    // The states are made from the same shape and height as the parts, so the poses can match the
    // figure's proportions.
    figure.animator =
        &figure.model->AddComponent<engine::Animator>(FigureStates(shape, height, states));
    BuildHealthBar(*figure.root, height);
    // Relies on Root having just the model and the bar, in that order; a child created between
    // them would be returned as the health bar.
    figure.healthBar = &figure.root->GetTransform().GetChild(1).Object();
    return figure;
}

engine::ParticleSystem& AddBurst(engine::SceneObject& object, engine::Color color, int count,
                                 float speed, bool playOnAwake) {
    engine::ParticleSettings burst;
    burst.duration = 0.5f;
    burst.looping = false;
    burst.playOnAwake = playOnAwake;
    burst.startLifetime = 0.5f;
    burst.startSpeed = speed;
    burst.startSize = 0.25f;
    burst.startColor = color;
    // With no steady rate, the particles all come from burstCount.
    burst.rateOverTime = 0.0f;
    burst.burstCount = count;
    burst.coneAngle = 80.0f;
    // Particles already emitted stay where they are in the world when the object moves on.
    burst.simulationSpace = engine::SimulationSpace::World;
    return object.AddComponent<engine::ParticleSystem>(burst);
}

engine::ParticleSystem& AddGlow(engine::SceneObject& parent, std::string_view name,
                                engine::Color color) {
    engine::SceneObject& glow =
        parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
    // Turns the child's z axis upwards; having its own object for the glow leaves the parent's
    // rotation alone.
    glow.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    engine::ParticleSettings settings;
    settings.startLifetime = 0.8f;
    settings.startSpeed = 1.2f;
    settings.startSize = 0.15f;
    settings.startColor = color;
    // At 12 a second and 0.8 seconds of life, about 10 particles are alive at a time.
    settings.rateOverTime = 12.0f;
    settings.shapeRadius = 0.5f;
    return glow.AddComponent<engine::ParticleSystem>(settings);
}

}  // namespace castle::authoring
