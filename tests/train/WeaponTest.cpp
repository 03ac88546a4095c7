/*
 * Checks when turrets fire, whom they hit and how hard, and how WeaponManager announces new
 * weapons. Arm creates a turret, sets it to attack and waits out its cooldown; a test then places
 * zombies and runs a single frame, so that at most one attack is measured. Shots are judged from
 * outside, by the projectiles missing from a pool or the hit points missing from the zombies.
 * Zombies therefore have to be placed after Arm, not before.
 */
#include "BattleFixture.h"

#include "engine/pool/ObjectPool.h"
#include "train/Projectiles/Laser.h"
#include "train/Weapons/ShootGunWeapon.h"
#include "train/Weapons/Weapon.h"
#include "train/Weapons/WeaponManager.h"

#include <algorithm>
#include <vector>

namespace Scripts {
namespace {

using Units::Zombie;
using Units::ZombieType;
using Weapons::Weapon;
using Weapons::WeaponState;

// Template levels of the shipped content.
constexpr int Pistol = 0;    // radius 22, damage 10, 2 a second, bullets
constexpr int ShootGun = 3;  // radius 16, 5 pellets, coefficient 3, shells
constexpr int Laser = 6;     // radius 20, damage 10, 5 a second

class WeaponTest : public testing::BattleFixture {
protected:
    static constexpr glm::vec3 Turret{100.0f, 0.0f, 0.0f};

    Weapon& Arm(int level) {
        engine::SceneObject& place = ActiveScene().CreateObject("Place");
        place.GetTransform().SetPosition(Turret);
        Weapon& weapon =
            Service<Weapons::WeaponManager>().CreateWeapon(level, place.GetTransform());
        RunFrames(1);
        weapon.ChangeState(WeaponState::Attack);
        // Past every cooldown, so the first target in range is fired at in its first frame.
        RunSeconds(1.2);
        return weapon;
    }
    // The count must be read before the shot and in the same scene. Projectiles that return to the
    // pool in the meantime lower the result.
    size_t Taken(const char* pool, size_t freeBefore) {
        return freeBefore - ActiveScene().Pools().FreeCount(pool);
    }
    // Hit points dealt to each zombie, in the order given.
    std::vector<int> Dealt(const std::vector<Zombie*>& zombies) {
        // Damage is the template's health minus what is left, which is right for fresh zombies of
        // a kind with one template. GetTargetZombie gives a single template per kind, so a second
        // usual template with other health would be misjudged.
        std::vector<int> dealt;
        for (Zombie* zombie : zombies)
            dealt.push_back(Zombies().GetTargetZombie(zombie->GetZombieType()).base.health -
                            zombie->Health());
        return dealt;
    }
};

TEST_F(WeaponTest, Pistol_ShootsATargetExactlyAtItsRadiusAndNotBeyond) {
    // The second distance is just past the radius of 22, which shows that the limit itself still
    // counts as in range.
    for (const float distance : {22.0f, 22.05f}) {
        SCOPED_TRACE(distance);
        LoadBattle();
        Weapon& pistol = Arm(Pistol);
        PlaceZombie(Turret + glm::vec3(0, 0, distance), ZombieType::Big);
        const size_t free = ActiveScene().Pools().FreeCount("Bullet");
        RunFrames(1);
        EXPECT_EQ(Taken("Bullet", free), distance <= 22.0f ? 1u : 0u);
        // The timer starts again from zero with a shot, so one frame later it is about 0.017.
        // Without a shot it still holds the time waited in Arm.
        EXPECT_EQ(pistol.AttackTimer() < 0.05f, distance <= 22.0f);
    }
}

TEST_F(WeaponTest, ShootGun_TakesOnlyZombiesInsideItsRadiusButResetsItsTimerAtTheRadius) {
    LoadBattle();
    Weapon& shotgun = Arm(ShootGun);
    const size_t free = ActiveScene().Pools().FreeCount("Shell");
    PlaceZombie(Turret + glm::vec3(0, 0, 16.0f), ZombieType::Big);
    RunFrames(1);
    // Two range checks differ at the edge: the one that starts an attack accepts a distance of
    // exactly 16, while the choice of targets leaves it out. The cooldown is thus spent without a
    // shell.
    EXPECT_EQ(Taken("Shell", free), 0u);
    EXPECT_LT(shotgun.AttackTimer(), 0.05f);
}

TEST_F(WeaponTest, ShootGun_HitsItsNearestPelletCountAndTheFewerTheHarder) {
    // The multiplier falls evenly from 3 for one target to 1 for five. Three targets give 3 - 2 *
    // 0.5 = 2, so 20 points each; with seven in range, the two farthest get nothing.
    struct Case {
        int zombies;
        std::vector<int> dealt;  // nearest first
    };
    // bulletCount 5, damageCoefficient 3, damage 10: 10 each for five, 30 for a single one.
    const Case cases[] = {{7, {10, 10, 10, 10, 10, 0, 0}},
                          {4, {15, 15, 15, 15}},
                          {3, {20, 20, 20}},
                          {2, {25, 25}},
                          {1, {30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zombies);
        LoadBattle({}, [](authoring::TrainContent& content) {
            content.battle.turrets[ShootGun].base.damage = 10;
        });
        // The cast is unchecked and relies on the ShootGun template creating a ShootGunWeapon.
        auto& shotgun = static_cast<Weapons::ShootGunWeapon&>(Arm(ShootGun));
        // Inserting at the front keeps this list nearest first although the zombies are placed in
        // reverse. Zombie i stands 6 + 1.2 * i along z and up to 1.5 aside, so the seventh is
        // about 13.3 away, inside the radius of 16.
        std::vector<Zombie*> zombies;
        // Placed farthest first, so that the shot must sort them.
        for (int i = c.zombies - 1; i >= 0; --i)
            zombies.insert(zombies.begin(),
                           &PlaceZombie(Turret + glm::vec3(1.5f * static_cast<float>(i % 3) - 1.5f,
                                                           0, 6.0f + 1.2f * static_cast<float>(i)),
                                        ZombieType::Big));
        EXPECT_FLOAT_EQ(shotgun.TargetCoefficient(1), 3.0f);
        RunFrames(1);
        // Going idle after one frame limits the test to a single volley; the second that follows
        // gives the pellets time to arrive.
        shotgun.ChangeState(WeaponState::Idle);
        RunSeconds(1.0);
        EXPECT_EQ(Dealt(zombies), c.dealt);
        // The zombie placed last now leads the manager's own list, because the shot sorts that
        // list in place.
        EXPECT_EQ(Zombies().AliveZombies().front(), zombies.front());
    }
}

TEST_F(WeaponTest, Laser_ShowsItsBeamInRangeAndHitsAtMostOncePerCooldown) {
    LoadBattle();
    Weapon& laser = Arm(Laser);
    engine::SceneObject& beam = laser.GetObject().GetTransform().Find("Gun/ShootPoint")->Object();
    EXPECT_FALSE(beam.ActiveSelf());
    Zombie& zombie = PlaceZombie(Turret + glm::vec3(0, 0, 10.0f), ZombieType::Big);
    std::vector<double> hits;
    zombie.GetDamageEvent.Subscribe(
        [&](std::int32_t) { hits.push_back(App().GetTime().GameTime()); });
    RunFrames(1);
    EXPECT_TRUE(beam.ActiveSelf());
    RunSeconds(1.0);
    ASSERT_GE(hits.size(), 5u);
    // Five hits a second mean 0.2 seconds between hits; the small allowance covers rounding in the
    // clock.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.2 - 1e-4);
    // A Big zombie starts with 120 hit points and loses 10 per hit, so the health must agree with
    // the number of events.
    EXPECT_EQ(zombie.Health(), 120 - 10 * static_cast<int>(hits.size()));

    zombie.Die();
    Zombies().AliveZombies().clear();
    RunFrames(1);
    EXPECT_FALSE(beam.ActiveSelf());
}

TEST_F(WeaponTest, NoZombie_NoTargetNoTurnNoShot) {
    LoadBattle();
    Weapon& pistol = Arm(Pistol);
    engine::Transform& gun = *pistol.GetObject().GetTransform().Find("Gun");
    const glm::quat aim = gun.Rotation();
    const size_t free = ActiveScene().Pools().FreeCount("Bullet");
    RunSeconds(1.0);
    EXPECT_EQ(pistol.TargetZombie(), nullptr);
    EXPECT_EQ(gun.Rotation(), aim);
    EXPECT_EQ(Taken("Bullet", free), 0u);

    PlaceZombie(Turret + glm::vec3(10, 0, 0));
    RunSeconds(0.5);
    // Two quaternions describe the same rotation when their dot product is near 1 or -1, hence the
    // absolute value. A quarter turn about y faces +x, where the zombie stands.
    EXPECT_GT(
        std::abs(glm::dot(gun.Rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)))),
        0.999f);
}

TEST_F(WeaponTest, Manager_AnnouncesEveryNewWeaponAfterTheFrame) {
    LoadBattle();
    auto& weapons = Service<Weapons::WeaponManager>();
    EXPECT_EQ(weapons.MaxWeaponLevel(), 8);
    int announced = 0;
    weapons.OnNewWeapon.Subscribe([&] { ++announced; });
    engine::Transform& place = ActiveScene().CreateObject("Place").GetTransform();
    EXPECT_EQ(weapons.CreateWeapon(2, place).Level(), 2);
    weapons.CreateWeapon(0, place);
    // The event is held back until a frame runs, so nothing has been announced right after the two
    // creations.
    EXPECT_EQ(announced, 0);
    RunFrames(1);
    // Two weapons made in the same frame are announced separately, not merged into one event.
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace Scripts
