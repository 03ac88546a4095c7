/*
 * Builds the battle's share of the scene: the zombie counters, the last wave's banner, the shared
 * services and the zombie manager. The scene owns all objects made here, and the references and
 * pointers returned only let the caller link parts together. A table from BuildZombieTable is
 * handed to BuildZombieManager, so it has to exist first. The results window builds a second table
 * of its own with the same function.
 */
#include "train/authoring/BattleSceneBuilder.h"

#include "engine/build/Parts.h"
#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "train/Root/WaveMessage.h"
#include "train/Train/ChunkMovement.h"
#include "train/UI/Displays/ZombieDisplay.h"
#include "train/UI/Displays/ZombieTable.h"
#include "train/Units/ZombieManager.h"
#include "train/VibrationManager.h"
#include "train/Weapons/WeaponManager.h"
#include "train/authoring/BattlePools.h"
#include "train/authoring/ChildAt.h"
#include "train/authoring/TrainLayers.h"
#include "train/authoring/WeaponTemplates.h"
#include "train/authoring/ZombieTemplates.h"

namespace Scripts::authoring {

namespace {

using engine::SceneObject;

const engine::Color Ink{0.12f, 0.12f, 0.16f, 1.0f};
const engine::Color Warning{0.85f, 0.16f, 0.12f, 1.0f};
const engine::Color Horde{0.32f, 0.5f, 0.26f, 1.0f};
// The counters' badges: the kinds' colours.
const engine::Color KindColors[] = {
    {0.36f, 0.58f, 0.3f, 1.0f}, {0.86f, 0.56f, 0.2f, 1.0f}, {0.55f, 0.25f, 0.6f, 1.0f}};

// Makes one coloured badge with its number as a child, and puts the display on the badge, linked
// to that text. The number reads 0 until the display changes it.
UI::Displays::ZombieDisplay& Counter(SceneObject& panel, const char* name, glm::vec2 position,
                                     engine::Color color) {
    SceneObject& badge = engine::build::Widget(panel, name, position, {200.0f, 110.0f});
    badge.AddComponent<engine::Image>().SetColor(color);
    engine::Text& count = engine::build::Label(badge, "Count", "0", {0.0f, 0.0f}, {200.0f, 100.0f},
                                               {64.0f, engine::Colors::White});
    return badge.AddComponent<UI::Displays::ZombieDisplay>(count);
}

}  // namespace

UI::Displays::ZombieTable& BuildZombieTable(SceneObject& parent, const char* name,
                                            glm::vec2 position) {
    SceneObject& panel = engine::build::Widget(parent, name, position, {720.0f, 120.0f});
    // Usual, fast, big: the names here, KindColors and the Links below follow the same order.
    // Swapping entries in one of them alone would show a kind's count under another's name or
    // colour.
    const char* names[] = {"UsualCount", "FastCount", "BigCount"};
    UI::Displays::ZombieDisplay* counters[3];
    // The centres fall at x = -240, 0 and 240. Badges 200 wide leave gaps of 40 and span -340 to
    // 340, inside the panel's 720. The loop fills all three pointers before the Links read them.
    for (int i = 0; i < 3; ++i)
        counters[i] = &Counter(panel, names[i], {-240.0f + 240.0f * static_cast<float>(i), 0.0f},
                               KindColors[i]);
    return panel.AddComponent<UI::Displays::ZombieTable>(
        UI::Displays::ZombieTable::Links{counters[0], counters[1], counters[2]});
}

void BuildWaveMessage(SceneObject& window) {
    SceneObject& banner =
        engine::build::Widget(window, "WaveMessage", {0.0f, 300.0f}, {1000.0f, 180.0f});
    banner.AddComponent<engine::Image>().SetColor(Warning);
    engine::build::Label(banner, "WaveText", "Huge wave!", {0.0f, 0.0f}, {1000.0f, 160.0f},
                         {96.0f, engine::Colors::White});
    // Added once the image and the label are in place, as it is handed no links to them.
    banner.AddComponent<WaveMessage>();
}

BattleServices BuildBattleServices(engine::Scene& scene, const BattleContent& content) {
    // Layers and pools are ready before the weapon manager and its turret templates are made.
    TrainLayers::SetUp(scene.Physics());
    RegisterBattlePools(scene.Pools(), content);
    auto& weapons = scene.CreateObject("WeaponManager")
                        .AddComponent<Weapons::WeaponManager>(MakeWeaponTemplates(content));
    auto& vibration = scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    // Both point to components the scene owns, so they are not null and must not be deleted.
    return {&weapons, &vibration};
}

Units::ZombieManager& BuildZombieManager(engine::Scene& scene, const TrainContent& content,
                                         UI::Displays::ZombieTable& zombieTable) {
    const BattleContent& battle = content.battle;
    SceneObject& object = scene.CreateObject("ZombieManager");
    // The start position is set before ChunkMovement joins the object, so the component finds the
    // object already in place.
    object.GetTransform().SetPosition(content.layout.zombieGroupStart);
    object.AddComponent<Train::ChunkMovement>();
    engine::build::Part(object, "HordeMarker", engine::Primitives::Cylinder(1.2f, 0.05f),
                        engine::Material::Colored("Horde", Horde), {0.0f, 0.03f, 0.0f});
    Units::ZombieManager::Links links;
    // Both ends of the spawn line are children of the moving object, at local x offsets. With a
    // spread from -3 to 3 the line is 6 wide, and it travels and turns with the horde.
    links.creatingPositionFrom =
        &ChildAt(object, "CreatingFrom", {battle.spreadFrom, 0, 0}).GetTransform();
    links.creatingPositionTo =
        &ChildAt(object, "CreatingTo", {battle.spreadTo, 0, 0}).GetTransform();
    // A separate root object, not a child of the manager's: whatever is parented to it is not
    // carried along by ChunkMovement.
    links.zombieTransform = &scene.CreateObject("Zombies").GetTransform();
    // The usual kind may have several variants, one template each, while fast and big have a
    // single template.
    for (const ZombieContent& usual : battle.usualZombies)
        links.usualZombie.push_back(MakeZombieTemplate(usual));
    links.fastZombie = MakeZombieTemplate(battle.fastZombie);
    links.bigZombie = MakeZombieTemplate(battle.bigZombie);
    links.zombieTable = &zombieTable;
    // The manager is added last, when its markers, templates and table are all linked. `links` is
    // moved from here and must not be read afterwards.
    return object.AddComponent<Units::ZombieManager>(battle.zombieManager, std::move(links));
}

}  // namespace Scripts::authoring
