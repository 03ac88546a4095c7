/*
 * Builds the units of the castle scene in code. The CastleTemplates constructor sets up templates
 * for the followers, the bullet, the bomb and the hit effect, while BuildEnemy and BuildHero
 * create their objects straight in the scene. Followers, enemies and the hero take the same path:
 * a controller, then MakeUnit for the trigger and the agent, then BuildFigure for the visible
 * body, and last the effects and gear hung on it. Parts that a controller needs are wired into its
 * public fields by pointer. The hammer, bullet and bomb looks come from one shared set.
 */
#include "castle/authoring/CastleTemplates.h"

#include "castle/CastleLayers.h"
#include "castle/CheckBullet.h"
#include "castle/SceneContract.h"
#include "castle/authoring/CastleFigures.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

#include <string>

namespace castle::authoring {

namespace {

using namespace SceneContract;

// Height of every unit's trigger capsule, and the base height of its figure. Scaling touches the
// figure alone: the hero's is 1.1 times as tall, 1.98, over a capsule of 1.8.
constexpr float UnitHeight = 1.8f;
constexpr engine::Color HitYellow{1.0f, 0.92f, 0.2f, 1.0f};
constexpr engine::Color Gold{1.0f, 0.8f, 0.1f, 1.0f};
constexpr engine::Color Steel{0.55f, 0.55f, 0.6f, 1.0f};
constexpr engine::Color Fire{1.0f, 0.35f, 0.05f, 1.0f};

// The states each sort of unit asks BuildFigure for. The views own no characters, so the names
// behind them must outlive these lists.
const std::vector<std::string_view> FollowerStates{Idle,   Running,       Floating,
                                                   Attack, AttackInPlace, Victory};
const std::vector<std::string_view> HeroStates{Idle, Running, Combo3, Victory};
const std::vector<std::string_view> EnemyStates{Idle, Run, Attack};

// Meshes and materials shared by every copy, so that they draw in instanced batches.
struct Looks {
    std::shared_ptr<const engine::Mesh> hammer = engine::Primitives::Box({0.5f, 0.3f, 0.3f});
    std::shared_ptr<const engine::Mesh> bigHammer = engine::Primitives::Box({0.7f, 0.45f, 0.45f});
    std::shared_ptr<engine::Material> steel = engine::Material::Colored("Hammer", Steel);
    std::shared_ptr<const engine::Mesh> bullet = engine::Primitives::Sphere(0.15f, 8, 4);
    std::shared_ptr<engine::Material> gold = engine::Material::Colored("Bullet", Gold);
    std::shared_ptr<const engine::Mesh> bomb = engine::Primitives::Sphere(0.35f, 10, 5);
    std::shared_ptr<engine::Material> iron =
        engine::Material::Colored("Bomb", {0.1f, 0.1f, 0.12f, 1.0f});
};

// Built at the first call and kept for the rest of the program. The materials are not const, so
// changing one would change every object that uses it.
const Looks& Shared() {
    static const Looks looks;
    return looks;
}

// The trigger body and the navigation agent every unit has.
void MakeUnit(engine::SceneObject& unit, float radius, float agentSpeed, bool agentEnabled) {
    auto& trigger = unit.AddComponent<engine::CapsuleCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(radius);
    trigger.SetHeight(UnitHeight);
    // Raised by half the height, 0.9, so that the capsule stands on the object's origin instead of
    // being centred on it.
    trigger.SetCenter({0.0f, UnitHeight * 0.5f, 0.0f});
    auto& agent = unit.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(agentSpeed);
    agent.SetAcceleration(20.0f);
    agent.SetStoppingDistance(0.05f);
    agent.SetRadius(0.4f);
    // The agent moves the unit but does not turn it, so the facing has to be set elsewhere.
    agent.SetUpdateRotation(false);
    // Followers, enemies and the hero all pass false, so their agents must be enabled before they
    // can move a unit.
    agent.SetEnabled(agentEnabled);
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string_view name) {
    return parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
}

// Fills the root of a follower template. With a null `bullet` the follower gets no muzzle, and
// ShootPoint and Bullet are left as the controller made them.
void BuildFollower(engine::SceneObject& root, const FollowerContent& content,
                   const engine::Template* bullet) {
    root.SetLayer(CastleLayers::Units);
    auto& follower = root.AddComponent<Melee2Controller>(content.settings);
    MakeUnit(root, 0.7f, content.look.agentSpeed, false);
    const Figure figure = BuildFigure(root, FigureShape::Person, "Model", content.look.color,
                                      UnitHeight, FollowerStates);
    follower.ControllerAnimation = figure.animator;
    follower.HealthBar = figure.healthBar;
    engine::SceneObject& hammer = Child(*figure.hand, "Hammer");
    hammer.AddComponent<engine::MeshView>(Shared().hammer, Shared().steel);
    hammer.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.25f});
    // Hidden at first; the controller receives the pointer below, through which it can be shown.
    hammer.SetActive(false);
    follower.Hammer = &hammer;
    AddBurst(Child(*figure.root, MagicBuffYellow), Gold, 20, 3.0f);
    AddGlow(root, MagicAuraYellow, Gold);
    follower.BodySlap = &AddBurst(Child(root, "BodySlap"), HitYellow, 12, 4.0f);
    follower.ChangedBody = &AddBurst(Child(root, "ChangedBody"), Gold, 30, 5.0f);
    // Reads BodySlap, so it has to come after that field is set. ChangedBody stays out of the
    // list.
    follower.ListParticles = {follower.BodySlap};
    if (bullet != nullptr) {
        // A turn of -90 degrees about Y carries the muzzle's +X onto the hand's +Z.
        engine::SceneObject& muzzle = Child(*figure.hand, "ShootPoint");
        // Bullets fly along the muzzle's right: turned so that it points where the figure faces.
        muzzle.GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        follower.ShootPoint = &muzzle.GetTransform();
        follower.Bullet = bullet;
    }
}

}  // namespace

// The order matters: the bullet's function captures the explosion's address and one follower's
// captures the bullet's, so each must exist before the template that points at it. Settings are
// captured by copy, so no function refers to `content` after the constructor returns.
CastleTemplates::CastleTemplates(const CastleContent& content) {
    _explosion = std::make_unique<engine::Template>(
        "ShoExplosion", [](engine::SceneObject& root) { AddBurst(root, Fire, 16, 4.0f, true); });
    _bullet = std::make_unique<engine::Template>(
        "Bullet", [explosion = _explosion.get()](engine::SceneObject& root) {
            root.SetLayer(CastleLayers::Units);
            root.AddComponent<engine::MeshView>(Shared().bullet, Shared().gold);
            root.AddComponent<engine::SphereCollider>().SetTrigger(true);
            root.GetComponent<engine::SphereCollider>()->SetRadius(0.3f);
            auto& body = root.AddComponent<engine::RigidBody>();
            // With gravity on, the bullet would sink as it flies.
            body.SetUseGravity(false);
            root.AddComponent<CheckBullet>().ShoExplosion = explosion;
        });
    _bomb = std::make_unique<engine::Template>(
        "Bomb", [settings = content.bomb](engine::SceneObject& root) {
            root.SetLayer(CastleLayers::Units);
            root.AddComponent<engine::SphereCollider>().SetTrigger(true);
            root.GetComponent<engine::SphereCollider>()->SetRadius(0.6f);
            root.AddComponent<BombBlast>(settings);
            engine::SceneObject& model = Child(root, BombModel);
            model.AddComponent<engine::MeshView>(Shared().bomb, Shared().iron);
            AddBurst(Child(root, FireballExplosionRed), Fire, 30, 6.0f);
        });
    // Indexed by follower kind, like `content.followers`: only kind 2 shoots. The loop below reads
    // one entry per follower, so a new kind needs an entry here too.
    const engine::Template* bullets[] = {nullptr, nullptr, _bullet.get()};
    for (size_t kind = 0; kind < _followers.size(); ++kind) {
        _followers[kind] = std::make_unique<engine::Template>(
            std::string(FollowerTemplate),
            [follower = content.followers[kind], bullet = bullets[kind]](
                engine::SceneObject& root) { BuildFollower(root, follower, bullet); });
    }
}

// The position is in world space, whatever the parent. A Bomber keeps the address of `bomb`, so
// that template must outlive it; the other kinds do not use it.
engine::SceneObject& BuildEnemy(engine::Scene& scene, const EnemyContent& content, EnemyKind kind,
                                const engine::Template& bomb, glm::vec3 position,
                                engine::Transform* parent) {
    engine::SceneObject& root = scene.CreateObject(std::string(EnemyName), parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    root.SetLayer(CastleLayers::Enemies);
    auto& enemy = root.AddComponent<::SpiderEnemy>(content.settings);
    MakeUnit(root, content.triggerRadius, content.look.agentSpeed, false);
    // HammerMan and Bomber both fall through to the Person shape and differ by the gear added
    // below.
    const FigureShape shape = kind == EnemyKind::Spider   ? FigureShape::Spider
                              : kind == EnemyKind::Toilet ? FigureShape::Toilet
                                                          : FigureShape::Person;
    // The content's scale sizes the figure only: at 2 it is 3.6 tall, while the capsule stays 1.8
    // with its radius from `triggerRadius`.
    const Figure figure = BuildFigure(root, shape, "Model", content.look.color,
                                      UnitHeight * content.look.scale, EnemyStates);
    enemy._anim = figure.animator;
    // The bar shows from the start for the kinds that keep it up to date.
    figure.healthBar->SetActive(kind != EnemyKind::Spider);
    enemy.DeadEffect = &AddBurst(Child(root, "DeadEffect"), {0.5f, 0.1f, 0.6f, 1.0f}, 30, 5.0f);
    // Unlike a follower's hammer, this one is not hidden here and the controller gets no pointer
    // to it.
    if (kind == EnemyKind::HammerMan) {
        Child(*figure.hand, "Hammer")
            .AddComponent<engine::MeshView>(Shared().bigHammer, Shared().steel);
    }
    if (kind == EnemyKind::Bomber) {
        // A child of the root, so the point 1.2 up and 0.8 ahead turns and moves with the enemy.
        engine::SceneObject& spawn = Child(root, "spawnPoint");
        spawn.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.8f});
        enemy.spawnPoint = &spawn.GetTransform();
        enemy.BombTemplate = &bomb;
    }
    return root;
}

// Needs no template, as the hero is created directly, without a parent. Only BodySlap is wired
// into the controller here; the fire burst is just a named child.
engine::SceneObject& BuildHero(engine::Scene& scene, const CastleContent& content) {
    engine::SceneObject& root = scene.CreateObject(std::string(MainCharacter));
    root.SetLayer(CastleLayers::Units);
    auto& hero = root.AddComponent<MainCharacterController>(content.hero);
    MakeUnit(root, 0.6f, content.heroLook.agentSpeed, false);
    BuildFigure(root, FigureShape::Person, CameraManBase, content.heroLook.color, UnitHeight * 1.1f,
                HeroStates);
    AddBurst(Child(root, FireDeath), Fire, 40, 5.0f);
    hero.BodySlap = &AddBurst(Child(root, "BodySlap"), HitYellow, 12, 4.0f);
    return root;
}

}  // namespace castle::authoring
