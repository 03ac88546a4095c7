/*
 * Builds the whole castle scene in code from a CastleContent and registers it under its name with
 * the scene manager. BuildCastleScene creates the managers first and passes them to the helpers,
 * which hang the objects they make on the managers' pointers and lists. The road runs along z up
 * to roadLength and the yard lies beyond it, so nearly every position is worked out from those
 * two. Levels are built all at once but inactive, in lists that keep the order of the content.
 */
#include "castle/authoring/CastleSceneBuilder.h"

#include "castle/BooleanManager.h"
#include "castle/CastleController.h"
#include "castle/CastleLayers.h"
#include "castle/CastleRoster.h"
#include "castle/DataManager.h"
#include "castle/GameManager.h"
#include "castle/LevelOneController.h"
#include "castle/LevelThreeController.h"
#include "castle/LevelTwoController.h"
#include "castle/ManagerMouseClick.h"
#include "castle/ManagerPlayerEvents.h"
#include "castle/SceneContract.h"
#include "castle/TagsManager.h"
#include "castle/UICamnvas.h"
#include "castle/UIController.h"
#include "castle/authoring/CastleContentLoader.h"
#include "castle/authoring/CastleInterface.h"
#include "castle/authoring/CastleTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPresets.h"
#include "engine/build/Parts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

#include <string>

namespace castle::authoring {

namespace {

using namespace SceneContract;
using engine::SceneObject;

constexpr engine::Color Sky{0.6f, 0.78f, 0.95f, 1.0f};
constexpr engine::Color Grass{0.36f, 0.62f, 0.3f, 1.0f};
constexpr engine::Color RoadGrey{0.55f, 0.52f, 0.48f, 1.0f};
constexpr engine::Color Sand{0.8f, 0.72f, 0.52f, 1.0f};
constexpr engine::Color Stone{0.6f, 0.6f, 0.64f, 1.0f};
constexpr engine::Color Barrier{0.85f, 0.15f, 0.1f, 1.0f};
constexpr engine::Color KeyGold{1.0f, 0.82f, 0.1f, 1.0f};
constexpr engine::Color CellBlue{0.3f, 0.45f, 0.75f, 1.0f};
constexpr engine::Color Highlight{0.4f, 1.0f, 0.5f, 1.0f};
// How far the road goes on behind z = 0.
constexpr float RoadStartMargin = 12.0f;

// Makes a new material at each call. Where many objects look alike, the builders below make mesh
// and material once and share them instead.
void Show(SceneObject& object, std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
          std::string_view material) {
    object.AddComponent<engine::MeshView>(std::move(mesh),
                                          engine::Material::Colored(std::string(material), color));
}

void DefineLayers(engine::Scene& scene) {
    engine::Layers::Define(CastleLayers::Units, "Units");
    engine::Layers::Define(CastleLayers::Grid, "Grid");
    engine::Layers::Define(CastleLayers::Enemies, "Enemies");
    // Grid cells only matter to the units standing in them, enemies only to their victims.
    engine::PhysicsWorld& physics = scene.Physics();
    // Pairs that are not named keep their setting. Grid with Units and Enemies with Units are left
    // alone on purpose, since those are the contacts the game needs.
    physics.SetLayersCollide(CastleLayers::Grid, 0, false);
    physics.SetLayersCollide(CastleLayers::Grid, CastleLayers::Grid, false);
    physics.SetLayersCollide(CastleLayers::Grid, CastleLayers::Enemies, false);
    physics.SetLayersCollide(CastleLayers::Enemies, CastleLayers::Enemies, false);
}

// No pointer to the source is handed back, so the name of the object under "Sounds" is what is
// left to find it by. The source only gets its clip here; nothing starts it.
void AddSound(engine::Scene& scene, SceneObject& parent, std::string_view name,
              std::shared_ptr<const engine::AudioClip> clip, bool loop = false) {
    SceneObject& object = scene.CreateObject(std::string(name), &parent.GetTransform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
}

// The pitch glides from `from` to `to`. The second of the last three values grows with the length,
// so a tone of 0.6 seconds gets 0.24.
std::shared_ptr<const engine::AudioClip> Tone(std::string name, float from, float to,
                                              float seconds) {
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::Tone(std::move(name), engine::Waveform::Triangle, from, to, seconds,
                                {0.01f, seconds * 0.4f, 0.5f}));
}

void BuildSounds(engine::Scene& scene, GameManager& manager) {
    SceneObject& sounds = scene.CreateObject("Sounds");
    AddSound(scene, sounds, ChessLevelUp, engine::SoundPresets::Coin());
    AddSound(scene, sounds, ButtonClick, engine::SoundPresets::Click());
    AddSound(scene, sounds, StartFightSound, Tone("StartFight", 220.0f, 660.0f, 0.6f));
    AddSound(scene, sounds, RuningAudio, Tone("Running", 90.0f, 110.0f, 0.4f), true);
    AddSound(scene, sounds, Ready, Tone("Ready", 440.0f, 880.0f, 0.3f));
    AddSound(scene, sounds, Trelmo, Tone("Castle", 196.0f, 262.0f, 2.0f), true);
    AddSound(scene, sounds, CollectChess, engine::SoundPresets::Coin());
    AddSound(scene, sounds, CameonFire, engine::SoundPresets::Shot());
    AddSound(scene, sounds, SpineSound, Tone("Spine", 300.0f, 500.0f, 0.5f), true);
    AddSound(scene, sounds, CoinsAddIt, engine::SoundPresets::Coin());
    // These are not made with AddSound because the game manager needs pointers to their sources,
    // which that helper does not return.
    for (int i = 0; i < 3; ++i) {
        SceneObject& hit =
            scene.CreateObject("HitSound" + std::to_string(i), &sounds.GetTransform());
        auto& source = hit.AddComponent<engine::AudioSource>();
        // The first is the preset, the other two start at 130 and 100 and both fall to 60, so that
        // repeated hits differ.
        source.SetClip(i == 0 ? engine::SoundPresets::Hit()
                              : Tone("Hit", 160.0f - i * 30.0f, 60.0f, 0.2f));
        manager.ListSource.push_back(&source);
    }
}

// The camera rig: the object tagged "MainCamera" moves; the camera sits at Pivot/Holder/0.
void BuildCamera(engine::Scene& scene) {
    SceneObject& rig = scene.CreateObject("MainCamera");
    rig.SetTag(std::string(MainCameraTag));
    SceneObject& pivot = scene.CreateObject(std::string(Pivot), &rig.GetTransform());
    SceneObject& holder = scene.CreateObject(std::string(Holder), &pivot.GetTransform());
    // The 0 in the path is the place among Holder's children, so nothing may be added to Holder
    // ahead of the camera.
    auto& camera =
        scene.CreateObject("Camera", &holder.GetTransform()).AddComponent<engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetClipPlanes(0.3f, 300.0f);
}

// `centre` is relative to the object. The callers pass a box 1 high with its centre at -0.5, which
// puts its top level with the ground that is drawn.
void Walkable(SceneObject& object, glm::vec3 centre, glm::vec3 size) {
    auto& source = object.AddComponent<engine::NavMeshSource>();
    source.SetArea(engine::NavArea::Walkable);
    source.SetCenter(centre);
    source.SetSize(size);
}

void BuildGround(engine::Scene& scene, const Layout& layout) {
    const float length = layout.roadLength;
    auto& look = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    look.SetFogEnabled(true);
    look.SetFogMode(engine::FogMode::Linear);
    // The fog is complete at 160, well inside the camera's far plane of 300, so distant objects
    // fade into the sky colour before they could be cut off.
    look.SetFogDistances(60.0f, 160.0f);
    look.SetFogColor(Sky);

    // Lies 0.05 lower than road and yard, because surfaces at the same height would flicker
    // through each other. It reaches 100 units past both ends of the road.
    SceneObject& grass = engine::build::Marker(scene, "Grass", {0.0f, -0.05f, length * 0.5f});
    Show(grass, engine::Primitives::Plane({200.0f, length + 200.0f}), Grass, "Grass");
    const float roadDepth = length + RoadStartMargin;
    // The centre is set back by half the depth so that the road ends exactly where the yard
    // begins. For a length of 100 the depth is 112 and the centre 44, so it covers -12 to 100.
    SceneObject& road =
        engine::build::Marker(scene, "Road", {0.0f, 0.0f, length - roadDepth * 0.5f});
    Show(road, engine::Primitives::Plane({layout.roadWidth, roadDepth}), RoadGrey, "Road");
    // The half unit added on each side makes the road's walkable box overlap the yard's. Without
    // it the two would only touch at the gate, and agents have to cross there.
    Walkable(road, {0.0f, -0.5f, 0.0f}, {layout.roadWidth + 1.0f, 1.0f, roadDepth + 1.0f});
    SceneObject& yard =
        engine::build::Marker(scene, "Yard", {0.0f, 0.0f, length + layout.yardDepth * 0.5f});
    Show(yard, engine::Primitives::Plane({layout.yardWidth, layout.yardDepth}), Sand, "Yard");
    Walkable(yard, {0.0f, -0.5f, 0.0f}, {layout.yardWidth, 1.0f, layout.yardDepth});
}

void BuildWalls(engine::Scene& scene, const Layout& layout) {
    // The far edge of the yard. The wall is 2 deep and centred 1 behind this line, so its face
    // stands on the edge and takes no ground from the yard.
    const float back = layout.roadLength + layout.yardDepth;
    const auto wall = engine::Primitives::Box({layout.yardWidth + 4.0f, 6.0f, 2.0f});
    const auto tower = engine::Primitives::Cylinder(2.2f, 10.0f, 12);
    const auto stone = engine::Material::Colored("Stone", Stone);
    SceneObject& castle = engine::build::Marker(scene, "CastleWalls", {0.0f, 0.0f, back});
    // Positions given to Marker are in the scene's space even when there is a parent: `back` is
    // used again here although the parent already stands there. Heights are half the size of the
    // part, so wall and towers rest on the ground.
    SceneObject& wallPart =
        engine::build::Marker(scene, "Wall", {0.0f, 3.0f, back + 1.0f}, &castle.GetTransform());
    wallPart.AddComponent<engine::MeshView>(wall, stone);
    for (const float side : {-1.0f, 1.0f}) {
        // For a yard 20 wide the towers stand at -11 and 11, and the wall runs from -12 to 12.
        SceneObject& part = engine::build::Marker(
            scene, "Tower", {side * (layout.yardWidth * 0.5f + 1.0f), 5.0f, back + 1.0f},
            &castle.GetTransform());
        part.AddComponent<engine::MeshView>(tower, stone);
    }
}

// The grid cells, which are also the stand positions: index 0, the hero's, is the front row's
// middle, then the rest row by row from the front.
void BuildGrid(engine::Scene& scene, const Layout& layout, CastleController& castle) {
    SceneObject& grids = scene.CreateObject("ContainerGRIDS");
    castle.ContainerGRIDS = &grids;
    const auto plate =
        engine::Primitives::Box({layout.cellSpacing * 0.9f, 0.05f, layout.cellSpacing * 0.9f});
    const auto plateLook = engine::Material::Colored("Cell", CellBlue);
    const auto glowLook = engine::Material::Colored("Highlight", Highlight);
    // With 5 columns this is column 2, the true middle. With an even number it is the one right of
    // the middle, so 4 columns also give 2.
    const int middle = layout.gridColumns / 2;
    std::vector<SceneObject*> later;
    for (int row = 0; row < layout.gridRows; ++row) {
        for (int column = 0; column < layout.gridColumns; ++column) {
            // Columns are centred on x = 0: five of them spaced by 2 stand at -4, -2, 0, 2 and 4.
            // Rows go away from the road, starting gridFront into the yard.
            const glm::vec3 at{
                (static_cast<float>(column) - (layout.gridColumns - 1) * 0.5f) * layout.cellSpacing,
                0.0f, layout.roadLength + layout.gridFront + row * layout.cellSpacing};
            SceneObject& cell =
                engine::build::Marker(scene, std::string(Place), at, &grids.GetTransform());
            cell.SetTag(std::string(PlacedPositionTag));
            cell.SetLayer(CastleLayers::Grid);
            // Uses the same mesh as the plate but stands 0.04 higher, so when it is switched on
            // its top covers the plate.
            SceneObject& glow = engine::build::Marker(
                scene, "Highlight", at + glm::vec3(0.0f, 0.06f, 0.0f), &cell.GetTransform());
            glow.AddComponent<engine::MeshView>(plate, glowLook);
            glow.SetActive(false);
            engine::build::Marker(scene, "Plate", at + glm::vec3(0.0f, 0.02f, 0.0f),
                                  &cell.GetTransform())
                .AddComponent<engine::MeshView>(plate, plateLook);
            auto& trigger = cell.AddComponent<engine::BoxCollider>();
            trigger.SetTrigger(true);
            // A tenth of the spacing stays free between neighbouring triggers, so they do not
            // overlap. In height the box reaches from -0.6 to 1.8, so it dips below the ground.
            trigger.SetSize({layout.cellSpacing * 0.9f, 2.4f, layout.cellSpacing * 0.9f});
            trigger.SetCenter({0.0f, 0.6f, 0.0f});
            // Inserting at the front moves the cells already listed back by one. With five columns
            // the first row ends up in the order 2, 0, 1, 3, 4, and later rows simply follow.
            if (row == 0 && column == middle)
                castle.ListPosition.insert(castle.ListPosition.begin(), &cell);
            else
                castle.ListPosition.push_back(&cell);
        }
    }
    // Switched off only after the cells are listed; ListPosition keeps pointing at them while the
    // grid is hidden.
    grids.SetActive(false);
}

SceneObject& Trigger(engine::Scene& scene, std::string_view name, glm::vec3 position,
                     glm::vec3 size, engine::Transform* parent) {
    SceneObject& object = engine::build::Marker(scene, std::string(name), position, parent);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    // Raises the box by half its height so that it stands on `position` instead of being sunk
    // halfway into the ground.
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    return object;
}

void BuildRoadContent(engine::Scene& scene, const LevelContent& level,
                      const CastleTemplates& templates, SceneObject& root) {
    engine::Transform* parent = &root.GetTransform();
    const auto barrier = engine::Primitives::Box({2.2f, 1.6f, 0.8f});
    const auto barrierLook = engine::Material::Colored("Barrier", Barrier);
    for (const glm::vec3& at : level.obstacles) {
        // The trigger has the same size as the barrier's mesh, and the mesh is lifted by half its
        // height of 1.6. Change the three together, or the runner will hit something other than
        // what is seen.
        SceneObject& obstacle = Trigger(scene, Obstacle, at, {2.2f, 1.6f, 0.8f}, parent);
        engine::build::Marker(scene, "Barrier", at + glm::vec3(0.0f, 0.8f, 0.0f),
                              &obstacle.GetTransform())
            .AddComponent<engine::MeshView>(barrier, barrierLook);
    }
    const auto gem = engine::Primitives::Box({0.5f, 0.9f, 0.2f});
    const auto gemLook = engine::Material::Colored("Key", KeyGold);
    for (const glm::vec3& at : level.keys) {
        SceneObject& key = engine::build::Marker(scene, std::string(Key), at, parent);
        auto& sphere = key.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(0.8f);
        // Sphere and model are both centred 1 above the ground, so the key is picked up where it
        // is seen, between 0.2 and 1.8.
        sphere.SetCenter({0.0f, 1.0f, 0.0f});
        engine::build::Marker(scene, "KeyModel", at + glm::vec3(0.0f, 1.0f, 0.0f),
                              &key.GetTransform())
            .AddComponent<engine::MeshView>(gem, gemLook);
    }
    // Makes one marker for each point, in the order of the content, as children of the group's
    // object, so they are switched on and off with their level.
    const auto markersOf = [&](SceneObject& owner, const std::vector<glm::vec3>& points) {
        std::vector<SceneObject*> markers;
        for (const glm::vec3& at : points)
            markers.push_back(
                &engine::build::Marker(scene, "SpawnMarker", at, &owner.GetTransform()));
        return markers;
    };
    for (const RoadGroup& group : level.groups) {
        SceneObject& owner = scene.CreateObject("LevelController", parent);
        // A pointer into the templates component, not a copy, so that component has to live as
        // long as the controllers do.
        const engine::Template* modern = &templates.Follower(group.follower);
        // There is no default case: a new kind of controller needs its own case here, or its group
        // becomes an object without a controller.
        switch (group.controller) {
            case RoadGroup::Controller::LevelOne:
            case RoadGroup::Controller::LevelTwo: {
                // Both results are held as a LevelOneController, which works because
                // LevelTwoController derives from it. The two kinds are therefore filled in by the
                // same lines.
                LevelOneController& controller = group.controller == RoadGroup::Controller::LevelOne
                                                     ? owner.AddComponent<LevelOneController>()
                                                     : owner.AddComponent<LevelTwoController>();
                controller.TypeModren = modern;
                controller.SpawnController = markersOf(owner, group.markers);
                break;
            }
            // The only kind that uses the group's weaponMarkers; the weapon followers get a
            // template and a list of markers of their own.
            case RoadGroup::Controller::LevelThree: {
                auto& controller = owner.AddComponent<LevelThreeController>();
                controller.TypeModren = modern;
                controller.TypeWeapon = &templates.Follower(FollowerKind::Weapon);
                controller.SpawnController = markersOf(owner, group.markers);
                controller.SpawnControllerWeapon = markersOf(owner, group.weaponMarkers);
                break;
            }
        }
    }
}

void BuildLevels(engine::Scene& scene, const CastleContent& content,
                 const CastleTemplates& templates, TagsManager& tags) {
    const glm::vec3 yardFront{0.0f, 0.0f, content.layout.roadLength};
    // Names count from 1 and lists from 0: content.levels[0] becomes "Level1" and "EnemyLevel1",
    // both at index 0 of their lists. The two lists must stay the same length for an index to mean
    // the same level in both.
    for (size_t i = 0; i < content.levels.size(); ++i) {
        const LevelContent& level = content.levels[i];
        SceneObject& road = scene.CreateObject("Level" + std::to_string(i + 1));
        BuildRoadContent(scene, level, templates, road);
        road.SetActive(false);
        tags.ListLevels.push_back(&road);
        // Road and enemies of a level have separate roots, so that each can be switched on without
        // the other.
        SceneObject& enemies = scene.CreateObject("EnemyLevel" + std::to_string(i + 1));
        for (const EnemyPlacement& placement : level.enemies) {
            // Enemy settings are looked up by the value of the kind, so content.enemies has to
            // follow the order of that enum. Enemy positions count from the front of the yard: z =
            // 5 with a road of 100 stands at 105. Obstacles and keys, by contrast, are placed just
            // as the content gives them.
            BuildEnemy(scene, content.enemies[static_cast<size_t>(placement.kind)], placement.kind,
                       templates.Bomb(), yardFront + placement.position, &enemies.GetTransform());
        }
        enemies.SetActive(false);
        tags.ListEnemyLevels.push_back(&enemies);
    }
}

}  // namespace

// `content` is only borrowed. RegisterCastleScene passes the result of a load straight in and
// keeps nothing, so whatever the scene needs after this call has to be copied out of it.
void BuildCastleScene(engine::Scene& scene, const CastleContent& content) {
    DefineLayers(scene);
    // The managers share one object, first in the scene, so every later set-up finds them.
    SceneObject& managers = scene.CreateObject(std::string(GameManagerRoot));
    auto& flags = managers.AddComponent<BooleanManager>();
    managers.AddComponent<CastleRoster>();
    auto& game = managers.AddComponent<GameManager>();
    auto& ui = managers.AddComponent<UIController>();
    auto& canvas = managers.AddComponent<UICamnvas>();
    auto& tags = managers.AddComponent<TagsManager>();
    auto& data = managers.AddComponent<DataManager>();
    managers.AddComponent<ManagerMouseClick>();
    managers.AddComponent<ManagerPlayerEvents>().ManagerBool = &flags;
    // Has to exist before the follower lookups and BuildLevels below, which take their templates
    // from it.
    auto& templates = managers.AddComponent<CastleTemplates>(content);

    BuildSounds(scene, game);
    BuildCamera(scene);
    BuildGround(scene, content.layout);
    BuildWalls(scene, content.layout);
    auto& castle = scene.CreateObject("Castle").AddComponent<CastleController>();
    BuildGrid(scene, content.layout, castle);
    // Spans the width of the yard and reaches half a unit to either side of the line where the
    // road ends.
    Trigger(scene, PrebattleTrigger, {0.0f, 0.0f, content.layout.roadLength},
            {content.layout.yardWidth, 4.0f, 1.0f}, nullptr);
    SceneObject& castleView = engine::build::Marker(
        scene, "CameraPositionCastle", {0.0f, 30.0f, content.layout.roadLength - 10.0f});
    // High and steep, so that over the grid the ray through a carried follower meets the ground
    // about 1.16 units behind it at its middle height, as the placement input expects.
    castleView.GetTransform().SetEulerAngles({57.7f, 0.0f, 0.0f});
    // Height, tilt and setback belong together: from 30 up at 57.7 degrees the middle of the view
    // meets the ground about 19 units ahead, which is 9 units into the yard. Moving one of them
    // alone shifts the grid in the picture.
    game.CameraPositionCastle = &castleView.GetTransform();
    // Two units past the end of the road, so beyond the far side of the prebattle trigger.
    flags.SpawnPosition = &engine::build::Marker(scene, "SpawnPosition",
                                                 {0.0f, 0.0f, content.layout.roadLength + 2.0f})
                               .GetTransform();
    flags.NormalCharacter = &templates.Follower(FollowerKind::Normal);
    flags.WeaponCharacter = &templates.Follower(FollowerKind::Weapon);

    BuildLevels(scene, content, templates, tags);
    BuildHero(scene, content);
    // Last, when the managers it is handed already hold their sounds, levels and camera positions.
    BuildInterface(scene, managers, {&flags, &game, &ui, &canvas, &data, &content.meta});
}

void RegisterCastleScene(engine::SceneManager& scenes, std::filesystem::path contentDirectory,
                         std::function<void(engine::Scene&)> alsoBuild) {
    // Nothing is read at registration: the content is loaded when the scene is built, so bad
    // content shows up then. Directory and callback are moved into the stored function, because
    // the parameters are gone by that time.
    scenes.Register(CastleSceneName, [directory = std::move(contentDirectory),
                                      alsoBuild = std::move(alsoBuild)](engine::Scene& scene) {
        BuildCastleScene(scene, LoadCastleContent(directory));
        // May be empty. Otherwise it runs after the whole scene stands, so it can look up or
        // change what was built.
        if (alsoBuild) alsoBuild(scene);
    });
}

}  // namespace castle::authoring
