/*
 * Turns the battle's content file into a BattleContent value, or fails with an error that points
 * at the offending place. It works in two passes: small readers first fill one struct for each
 * entry and check each value against its own range, then cross checks compare entries with one
 * another. The second pass needs complete lists, because a projectile may name an effect and a
 * turret names a projectile. The cross checks go back to the content nodes by index, so the lists
 * must keep the order of the file.
 */
#include "train/authoring/BattleContentLoader.h"

#include "engine/util/ContentReader.h"
#include "train/authoring/ZombieTemplates.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace Scripts::authoring {

namespace {

using engine::ContentNode;

constexpr float MaxSeconds = 3600.0f;
constexpr float MaxSpeed = 50.0f;  // metres per second: a frame never jumps a zombie
constexpr float MaxDistance = 1000.0f;
// Twice this amount, 2,000,000,000, still fits a signed 32-bit integer, whose largest value is
// 2,147,483,647; three times it does not.
constexpr int MaxAmount = 1000000000;
constexpr int MaxPool = 10000;

// Shared by zombies and turrets, so both use the same keys and limits for these values. The attack
// radius may be left out and is then 0.
Units::AttackingObject::Settings ReadAttacker(const ContentNode& node) {
    Units::AttackingObject::Settings base;
    base.health = node["health"].Int(0, MaxAmount);
    base.damage = node["damage"].Int(0, MaxAmount);
    base.attackSpeedPerSecond = node["attackSpeedPerSecond"].Float(0, 1000);
    base.attackRadius = node.FloatOr("attackRadius", 0, 0, MaxDistance);
    return base;
}

// The kind comes from the section the entry stands in, not from a key of the entry. The damage
// text pool is not set here: LoadBattleContent fills it in once the zombies are read.
ZombieContent ReadZombie(const ContentNode& node, Units::ZombieType kind) {
    ZombieContent zombie;
    zombie.name = node["name"].String();
    zombie.base = ReadAttacker(node);
    zombie.settings.hpPerLevel = node["hpPerLevel"].Float(0, 1e6f);
    zombie.settings.dmgPerLevel = node["dmgPerLevel"].Float(0, 1e6f);
    zombie.settings.zombieType = kind;
    zombie.settings.damageColor = node["damageColor"].Color();
    // The value already in the fresh struct serves as the fallback, so the default is kept in one
    // place, the Settings type. The lower bound of 0.01 keeps the duration above zero.
    zombie.settings.climbDuration =
        node.FloatOr("climbDuration", zombie.settings.climbDuration, 0.01f, MaxSeconds);
    zombie.settings.speedOnTrain =
        node.FloatOr("speedOnTrain", zombie.settings.speedOnTrain, 0.01f, MaxSpeed);
    zombie.speed = node["speed"].Float(0, MaxSpeed);
    zombie.scale = node.FloatOr("scale", 1.0f, 0.1f, 10.0f);
    zombie.bodyColor = node["bodyColor"].Color();
    return zombie;
}

TurretContent ReadTurret(const ContentNode& node) {
    TurretContent turret;
    // Choice gives the position in this list, which is cast straight to the enum. The names must
    // therefore stay in the order of TurretKind: "ShootGun" is at 1, as TurretKind::ShootGun is 1.
    turret.kind = static_cast<TurretKind>(node["kind"].Choice({"Pistol", "ShootGun", "Laser"}));
    turret.base = ReadAttacker(node);
    turret.weapon.destroyedColor = node["destroyedColor"].Color();
    turret.color = node["color"].Color();
    turret.scale = node.FloatOr("scale", 1.0f, 0.1f, 10.0f);
    // A laser has no projectile, so it leaves before that key is read and its projectilePool stays
    // empty. CheckReferences skips lasers for the same reason.
    if (turret.kind == TurretKind::Laser) {
        turret.laser.damageRadius = node["damageRadius"].Float(0, MaxDistance);
        turret.laser.isSplash = node["isSplash"].Bool();
        return turret;
    }
    turret.projectilePool = node["projectile"].String();
    if (turret.kind == TurretKind::ShootGun) {
        // One pellet would divide by zero in the damage rule.
        turret.shootGun.bulletCount = node["bulletCount"].Int(2, 100);
        turret.shootGun.damageCoefficient = node["damageCoefficient"].Int(1, 10);
    }
    return turret;
}

// An optional pool name: the effect plays only when one is given.
bool ReadEffectPool(const ContentNode& node, const char* key, std::string& pool) {
    // Without the key, `pool` is left as it was, and the false returned becomes the caller's
    // has-flag.
    if (!node.Has(key)) return false;
    pool = node[key].String();
    return true;
}

ProjectileContent ReadProjectile(const ContentNode& node) {
    ProjectileContent projectile;
    projectile.pool = node["pool"].String();
    projectile.poolSize = node["poolSize"].Int(0, MaxPool);
    projectile.base.damageRadius = node["damageRadius"].Float(0, MaxDistance);
    projectile.base.isSplash = node["isSplash"].Bool();
    Projectiles::Projectile::Settings& settings = projectile.settings;
    settings.speed = node["speed"].Float(0.01f, MaxSpeed);
    settings.hasMuzzleflare = ReadEffectPool(node, "muzzleflarePool", settings.muzzleflarePool);
    settings.hasImpact = ReadEffectPool(node, "impactPool", settings.impactPool);
    settings.hasShells = ReadEffectPool(node, "shellsPool", settings.shellsPool);
    // The pellet pool's name is what makes the entry a shell, as IsShell tests it. The spread
    // angle is read only along with it.
    if (node.Has("pelletPool")) {
        projectile.shell.projectileParticles = node["pelletPool"].String();
        projectile.shell.fieldOfShooting =
            node.FloatOr("fieldOfShooting", projectile.shell.fieldOfShooting, 0, 360);
    }
    projectile.size = node["size"].Float(0.01f, 10);
    projectile.color = node["color"].Color();
    return projectile;
}

EffectContent ReadEffect(const ContentNode& node) {
    EffectContent effect;
    effect.pool = node["pool"].String();
    // "Pellet" is at position 1 in the list, so swapping the two names would turn bursts into
    // pellets.
    effect.pellet = node["kind"].Choice({"Burst", "Pellet"}) == 1;
    effect.poolSize = node["poolSize"].Int(0, MaxPool);
    effect.lifeTime = node["lifeTime"].Float(0.01f, MaxSeconds);
    effect.size = node["size"].Float(0.01f, 10);
    effect.color = node["color"].Color();
    effect.burstCount = node.IntOr("burstCount", effect.burstCount, 0, 1000);
    effect.particleSpeed = node.FloatOr("particleSpeed", effect.particleSpeed, 0, MaxSpeed);
    return effect;
}

template <typename Named>
bool Defines(const std::vector<Named>& list, const std::string& pool) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Named& entry) { return entry.pool == pool; });
}

// The caller does the search and passes the outcome; `at` is the node that holds the name, so the
// error points at the reference.
void CheckPool(const ContentNode& at, bool defined, const std::string& pool) {
    if (!defined)
        at.Fail("a pool defined under \"projectiles\" or \"effects\", not \"" + pool + "\"");
}

// Projectiles and effects share one registry of pools, where a name is taken once.
void CheckPoolNamesUnique(const ContentNode& root, const BattleContent& content) {
    std::set<std::string> names;
    // Entry i was read from element i, so the same index finds the node to blame. The set is
    // shared by both calls below: with projectiles "A" and "B" and an effect "B", the effect is
    // the one reported.
    const auto take = [&](const ContentNode& list, const auto& entries) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!names.insert(entries[i].pool).second)
                list.Elements()[i]["pool"].Fail("a pool name not used before, not \"" +
                                                 entries[i].pool + "\" again");
        }
    };
    take(root["projectiles"], content.projectiles);
    take(root["effects"], content.effects);
}

void CheckReferences(const ContentNode& root, const BattleContent& content) {
    CheckPoolNamesUnique(root, content);
    const ContentNode projectiles = root["projectiles"];
    for (size_t i = 0; i < content.projectiles.size(); ++i) {
        const ProjectileContent& projectile = content.projectiles[i];
        const ContentNode node = projectiles.Elements()[i];
        // An unused effect is skipped because its key is absent and its pool has no name to look
        // up.
        for (const auto& [key, used, pool] :
             {std::tuple{"muzzleflarePool", projectile.settings.hasMuzzleflare,
                         projectile.settings.muzzleflarePool},
              std::tuple{"impactPool", projectile.settings.hasImpact,
                         projectile.settings.impactPool},
              std::tuple{"shellsPool", projectile.settings.hasShells,
                         projectile.settings.shellsPool}}) {
            if (used) CheckPool(node[key], Defines(content.effects, pool), pool);
        }
        if (projectile.IsShell())
            CheckPool(node["pelletPool"],
                      Defines(content.effects, projectile.shell.projectileParticles),
                      projectile.shell.projectileParticles);
    }
    const ContentNode turrets = root["turrets"];
    for (size_t i = 0; i < content.turrets.size(); ++i) {
        const TurretContent& turret = content.turrets[i];
        if (turret.kind == TurretKind::Laser) continue;
        const auto found = std::find_if(
            content.projectiles.begin(), content.projectiles.end(),
            [&](const ProjectileContent& p) { return p.pool == turret.projectilePool; });
        const ContentNode node = turrets.Elements()[i]["projectile"];
        CheckPool(node, found != content.projectiles.end(), turret.projectilePool);
        // The search result is dereferenced here, which relies on CheckPool not returning when
        // nothing was found. The two sides must agree: a shotgun needs a shell, a pistol a bullet.
        // A pistol naming a shell gives false != true and fails.
        if ((turret.kind == TurretKind::ShootGun) != found->IsShell())
            node.Fail(turret.kind == TurretKind::ShootGun ? "a shell (with a \"pelletPool\")"
                                                          : "a bullet (without a \"pelletPool\")");
    }
}

}  // namespace

// The body's sideways offset and its trigger grow with the zombie's scale; the train's box
// does not.
void CheckSpread(const ContentNode& manager, const BattleContent& content, float trainWidth) {
    std::vector<const ZombieContent*> kinds{&content.fastZombie, &content.bigZombie};
    for (const ZombieContent& usual : content.usualZombies) kinds.push_back(&usual);
    for (const auto& [key, offset] :
         {std::pair{"spreadFrom", content.spreadFrom}, std::pair{"spreadTo", content.spreadTo}}) {
        // Testing the two ends covers the offsets between them, since none of those lies farther
        // from the centre than the farther end.
        const float spread = std::abs(offset);
        for (const ZombieContent* zombie : kinds) {
            // Half the two widths together is the farthest the centres can be apart while the
            // boxes overlap; just touching edges count as a miss. For example, with a train 3
            // wide, a trigger 1 wide and an offset of 1.5, scale 1 gives 1.5 against 2 and passes,
            // but scale 2 gives 3 against 2.5 and fails.
            const float reach = (trainWidth + ZombieTriggerWidth * zombie->scale) * 0.5f;
            if (spread * zombie->scale >= reach)
                manager[key].Fail("an offset at which every zombie still touches the train (" +
                                  zombie->name + " misses it)");
        }
    }
}

BattleContent LoadBattleContent(const std::filesystem::path& file, float trainWidth) {
    const engine::ContentDocument document(file);
    const ContentNode root = document.Root();
    BattleContent content;

    const ContentNode manager = root["zombieManager"];
    content.zombieManager.messageTimeBeforeLastWave =
        manager["messageTimeBeforeLastWave"].Float(0, MaxSeconds);
    content.zombieManager.tapMessageDelayAfterLastWave =
        manager["tapMessageDelayAfterLastWave"].Float(0, MaxSeconds);
    content.spreadFrom = manager["spreadFrom"].Float(-MaxDistance, MaxDistance);
    content.spreadTo = manager["spreadTo"].Float(-MaxDistance, MaxDistance);

    const ContentNode zombies = root["zombies"];
    for (const ContentNode& usual : zombies["usual"].NonEmptyElements("usual zombie"))
        content.usualZombies.push_back(ReadZombie(usual, Units::ZombieType::Usual));
    content.fastZombie = ReadZombie(zombies["fast"], Units::ZombieType::Fast);
    content.bigZombie = ReadZombie(zombies["big"], Units::ZombieType::Big);

    const ContentNode damageText = root["damageText"];
    content.damageTextPool = damageText["pool"].String();
    content.damageTextPoolSize = damageText["poolSize"].Int(0, MaxPool);
    content.damageTextLifeTime = damageText["lifeTime"].Float(0.01f, MaxSeconds);
    // Zombie entries do not name this pool themselves, so the one name is copied into each of
    // them, which has to wait until they have been read.
    for (ZombieContent* zombie : {&content.fastZombie, &content.bigZombie})
        zombie->settings.damageText = content.damageTextPool;
    for (ZombieContent& zombie : content.usualZombies)
        zombie.settings.damageText = content.damageTextPool;

    for (const ContentNode& node : root["projectiles"].Elements())
        content.projectiles.push_back(ReadProjectile(node));
    for (const ContentNode& node : root["effects"].Elements())
        content.effects.push_back(ReadEffect(node));
    // Turrets keep the order of the file, one entry for each level, so moving an entry changes its
    // level.
    for (const ContentNode& node : root["turrets"].NonEmptyElements("turret level"))
        content.turrets.push_back(ReadTurret(node));
    CheckReferences(root, content);
    CheckSpread(manager, content, trainWidth);

    // Comes last, after the readers and checks have asked for their keys.
    document.RefuseUnknownKeys();
    return content;
}

}  // namespace Scripts::authoring
