/*
 * Turns the castle's JSON files into one CastleContent, checking each value as it is read. The
 * small readers each take a node and return a filled struct; ReadCastleContent calls them in an
 * order that matters, since the layout must be known before a level's points can be checked
 * against it. A value out of bounds ends the load with an error at its node, so a caller gets
 * complete content or none. LoadCastleContent puts a cache shared by all calls in front of this.
 */
#include "castle/authoring/CastleContentLoader.h"

#include "engine/util/ContentCache.h"
#include "engine/util/ContentReader.h"

namespace castle::authoring {

namespace {

using engine::ContentNode;

// Outer bounds for values that have no tighter limit of their own. MaxLength also bounds raw
// coordinates before they are compared with the layout.
constexpr float MaxSpeed = 100.0f;
constexpr int MaxHealth = 100000;
constexpr float MaxLength = 1000.0f;
constexpr float MaxOffset = 100.0f;

// Asks for the key first, so a flag left out gives the fallback and one that is present must still
// read as a boolean.
bool FlagOr(const ContentNode& node, std::string_view key, bool fallback) {
    return node.Has(key) ? node[key].Bool() : fallback;
}

// Takes its keys from the unit's own node, beside the tuning, so hero, followers and enemies share
// it. Only the scale may be left out; it then stays at the struct's 1.
AgentLook ReadLook(const ContentNode& node) {
    AgentLook look;
    look.agentSpeed = node["agentSpeed"].Float(0.1f, MaxSpeed);
    look.scale = node.FloatOr("scale", look.scale, 0.1f, 10.0f);
    look.color = node["color"].Color();
    return look;
}

MainCharacterController::Settings ReadHero(const ContentNode& node) {
    MainCharacterController::Settings hero;
    // The two ranges meet at 0, so the minimum can't exceed the maximum and the road's middle, x =
    // 0, stays within the limits.
    hero.minXPosition = node["minXPosition"].Float(-100.0f, 0.0f);
    hero.maxXPosition = node["maxXPosition"].Float(0.0f, 100.0f);
    hero.ControllerDirection = node["ControllerDirection"].Float(0.0f, MaxSpeed);
    hero.CurrentHealth = node["CurrentHealth"].Int(1, MaxHealth);
    hero.CameraOffest = node["CameraOffest"].Vec3(-MaxOffset, MaxOffset);
    hero.CameraRotation = node["CameraRotation"].Vec3(-360.0f, 360.0f);
    // The next two names differ by one letter: CameraOffsetSeconds is bounded like an offset,
    // CameraOffsetSecond like the angles of CameraRotation.
    hero.CameraOffsetSeconds = node["CameraOffsetSeconds"].Vec3(-MaxOffset, MaxOffset);
    hero.CameraOffsetSecond = node["CameraOffsetSecond"].Vec3(-360.0f, 360.0f);
    return hero;
}

// The fallbacks for the numbers are the defaults already in the settings struct, so changing a
// default there also changes what a file without the key gives.
FollowerContent ReadFollower(const ContentNode& node) {
    FollowerContent follower;
    Melee2Controller::Settings& settings = follower.settings;
    settings.CurrentHealth = node["CurrentHealth"].Int(1, MaxHealth);
    settings.ShootSpeed = node.FloatOr("ShootSpeed", settings.ShootSpeed, 0.0f, MaxSpeed);
    settings.ShootTime = node.FloatOr("ShootTime", settings.ShootTime, 0.0f, 60.0f);
    // The limit of 1000 is only a rough one, as the grid is not known here; ReadCastleContent
    // checks the hammer follower's value against the real cell count.
    settings.PositionHammer = node.IntOr("PositionHammer", settings.PositionHammer, 0, 1000);
    settings.MeleeNormal = FlagOr(node, "MeleeNormal", false);
    settings.MeleeHammer = FlagOr(node, "MeleeHammer", false);
    settings.MeleeWeapon = FlagOr(node, "MeleeWeapon", false);
    settings.IsWaiting = FlagOr(node, "IsWaiting", false);
    follower.look = ReadLook(node);
    return follower;
}

EnemyContent ReadEnemy(const ContentNode& node) {
    EnemyContent enemy;
    SpiderEnemy::Settings& settings = enemy.settings;
    settings.CurrentHealth = node["CurrentHealth"].Int(1, MaxHealth);
    settings.IsSpider = FlagOr(node, "IsSpider", false);
    settings.IsHammerMan = FlagOr(node, "IsHammerMan", false);
    settings.IsToillet = FlagOr(node, "IsToillet", false);
    settings.ToggleArmy = FlagOr(node, "ToggleArmy", false);
    enemy.look = ReadLook(node);
    enemy.triggerRadius = node["triggerRadius"].Float(0.1f, 20.0f);
    return enemy;
}

Layout ReadLayout(const ContentNode& node) {
    Layout layout;
    layout.roadLength = node["roadLength"].Float(10.0f, MaxLength);
    layout.roadWidth = node["roadWidth"].Float(2.0f, 100.0f);
    layout.yardWidth = node["yardWidth"].Float(10.0f, 200.0f);
    layout.yardDepth = node["yardDepth"].Float(10.0f, 200.0f);
    layout.gridColumns = node["gridColumns"].Int(1, 20);
    layout.gridRows = node["gridRows"].Int(1, 20);
    layout.cellSpacing = node["cellSpacing"].Float(1.0f, 10.0f);
    layout.gridFront = node["gridFront"].Float(0.0f, 100.0f);
    return layout;
}

// A point on the road: inside its width and between the start and the castle entrance.
glm::vec3 RoadPoint(const ContentNode& node, const Layout& layout) {
    const glm::vec3 point = node.Vec3(-MaxLength, MaxLength);
    // The edges count as on the road: with a width of 12 and a length of 70, x = 6 and z = 70
    // pass, while x = 6.5 fails. The height y has no check beyond MaxLength.
    if (std::abs(point.x) > layout.roadWidth * 0.5f || point.z < 0.0f ||
        point.z > layout.roadLength)
        node.Fail("a point on the road");
    return point;
}

// The count is checked after the points, so a bad point is reported before a list that is too
// short. With `atLeast` 0 an empty list passes.
std::vector<glm::vec3> RoadPoints(const ContentNode& list, const Layout& layout, size_t atLeast) {
    std::vector<glm::vec3> points;
    for (const ContentNode& point : list.Elements()) points.push_back(RoadPoint(point, layout));
    if (points.size() < atLeast) list.Fail("at least " + std::to_string(atLeast) + " points");
    return points;
}

RoadGroup ReadGroup(const ContentNode& node, const Layout& layout) {
    RoadGroup group;
    // The cast relies on the names standing in the order of the enumerators; a new controller must
    // go to the same place in both lists. The follower below and the enemy kind in ReadPlacement
    // follow the same rule.
    group.controller = static_cast<RoadGroup::Controller>(
        node["controller"].Choice({"LevelOne", "LevelTwo", "LevelThree"}));
    // Only the first two kinds are offered, so a road group can't name the weapon follower as its
    // template.
    group.follower = static_cast<FollowerKind>(node["follower"].Choice({"normal", "hammer"}));
    const bool three = group.controller == RoadGroup::Controller::LevelThree;
    // LevelThree needs one marker here because it has a second list, of at least two weapon
    // markers; the other controllers need two and never read that list.
    group.markers = RoadPoints(node["markers"], layout, three ? 1 : 2);
    if (three) group.weaponMarkers = RoadPoints(node["weaponMarkers"], layout, 2);
    return group;
}

EnemyPlacement ReadPlacement(const ContentNode& node, const Layout& layout) {
    EnemyPlacement placement;
    placement.kind =
        static_cast<EnemyKind>(node["kind"].Choice({"spider", "hammerMan", "toilet", "bomber"}));
    const ContentNode at = node["position"];
    placement.position = at.Vec3(-MaxLength, MaxLength);
    // Positions count from the yard's front edge, not from the road's start: with a depth of 40, z
    // runs from 0 to 40. The x limit is half the yard's width to either side.
    if (std::abs(placement.position.x) > layout.yardWidth * 0.5f || placement.position.z < 0.0f ||
        placement.position.z > layout.yardDepth)
        at.Fail("a point in the castle yard");
    return placement;
}

// Obstacles and keys may be empty lists, but a level must have at least one enemy. The layout is
// passed down so that every position is checked against the same road and yard.
LevelContent ReadLevel(const ContentNode& node, const Layout& layout) {
    LevelContent level;
    for (const ContentNode& group : node["groups"].Elements())
        level.groups.push_back(ReadGroup(group, layout));
    level.obstacles = RoadPoints(node["obstacles"], layout, 0);
    level.keys = RoadPoints(node["keys"], layout, 0);
    for (const ContentNode& enemy : node["enemies"].NonEmptyElements("enemy"))
        level.enemies.push_back(ReadPlacement(enemy, layout));
    return level;
}

CastleContent ReadCastleContent(const std::filesystem::path& directory) {
    CastleContent content;
    const engine::ContentDocument scene(directory / "scene.json");
    const ContentNode root = scene.Root();
    // The hero's tuning and look come from the same node, so their keys stand side by side in the
    // file.
    content.hero = ReadHero(root["hero"]);
    content.heroLook = ReadLook(root["hero"]);
    const ContentNode followers = root["followers"];
    // The array is later indexed by FollowerKind, so the order here must be that of the enum:
    // normal, hammer, weapon. The enemies below follow EnemyKind in the same way.
    content.followers = {ReadFollower(followers["normal"]), ReadFollower(followers["hammer"]),
                         ReadFollower(followers["weapon"])};
    const ContentNode enemies = root["enemies"];
    content.enemies = {ReadEnemy(enemies["spider"]), ReadEnemy(enemies["hammerMan"]),
                       ReadEnemy(enemies["toilet"]), ReadEnemy(enemies["bomber"])};
    content.bomb.damage = root["bomb"]["damage"].Int(0, MaxHealth);
    content.layout = ReadLayout(root["layout"]);
    const int cells = content.layout.gridColumns * content.layout.gridRows;
    // Positions count from 0, so a grid of 5 by 5 has 25 cells and accepts 0 to 24. Index 1 is the
    // hammer follower, the only one checked here.
    if (content.followers[1].settings.PositionHammer >= cells)
        followers["hammer"]["PositionHammer"].Fail("a stand position inside the grid");

    const engine::ContentDocument levels(directory / "levels.json");
    for (const ContentNode& level : levels.Root()["levels"].NonEmptyElements("level"))
        content.levels.push_back(ReadLevel(level, content.layout));
    // These calls get no list of keys and come after the last read from both documents; a read of
    // a new key belongs above them.
    scene.RefuseUnknownKeys();
    levels.RefuseUnknownKeys();
    content.meta = LoadMetaContent(directory);
    return content;
}

}  // namespace

CastleContent LoadCastleContent(const std::filesystem::path& directory) {
    static engine::ContentCache<CastleContent> cache;
    // The list must name every file that ReadCastleContent reads, meta.json included, or a change
    // in the one left out would not cause a new parse. The result is returned by value, so a
    // caller may change its copy without touching the cache.
    return cache.Get({directory / "scene.json", directory / "levels.json", directory / "meta.json"},
                     [&directory] { return ReadCastleContent(directory); });
}

}  // namespace castle::authoring
