/*
 * Fires pooled projectiles at zombies placed by hand and checks hits, damage and the way back to
 * the pool. A test loads the battle, places its targets, runs a frame, takes a projectile from the
 * pool and calls Init, which gives it its target, damage and pool name. Simulated seconds then let
 * it fly. The outcome is read from the zombies' health, from active flags and from the pools' free
 * counts.
 */
#include "BattleFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/pool/ObjectPool.h"
#include "train/Projectiles/Projectile.h"
#include "train/Projectiles/ProjectileParticle.h"
#include "train/Projectiles/ShootGunProjectile.h"
#include "train/authoring/TrainLayers.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Scripts {
namespace {

using Projectiles::Projectile;
using Units::Zombie;
using Units::ZombieType;

class ProjectileTest : public testing::BattleFixture {
protected:
    static constexpr glm::vec3 Muzzle{100.0f, 1.2f, 0.0f};

    engine::ObjectPool& Pools() { return ActiveScene().Pools(); }
    // A projectile from its pool at the muzzle, aimed at the zombie.
    template <typename T = Projectile>
    T& Take(const char* pool, float yawDegrees = 0.0f) {
        T* taken = Pools().Get<T>(pool, Muzzle,
                                  glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        EXPECT_NE(taken, nullptr);
        return *taken;
    }
    Projectile& Fire(Zombie& target, int damage = 10, const char* pool = "Bullet") {
        Projectile& bullet = Take(pool);
        bullet.Init(target, damage, pool);
        return bullet;
    }
    // Compares with the full health configured for the zombie's type, so a zombie that has not
    // been hit gives 0.
    int Lost(Zombie& zombie) {
        return Zombies().GetTargetZombie(zombie.GetZombieType()).base.health - zombie.Health();
    }
};

TEST_F(ProjectileTest, Bullet_HomesOnAMovingTargetAndGoesBack) {
    LoadBattle();
    // The muzzle is 1.2 above the ground, so the offset of -1.2 puts the zombie at height 0.
    Zombie& zombie = PlaceZombie(Muzzle + glm::vec3(0, -1.2f, 10), ZombieType::Big);
    RunFrames(1);
    const size_t free = Pools().FreeCount("Bullet");
    Fire(zombie);
    // The target moves 4 units aside after the shot, so a bullet that kept its first direction
    // would pass it.
    zombie.GetTransform().SetPosition(Muzzle + glm::vec3(4, -1.2f, 10));
    RunSeconds(0.6);
    EXPECT_EQ(Lost(zombie), 10);
    EXPECT_EQ(Pools().FreeCount("Bullet"), free);
}

TEST_F(ProjectileTest, Bullet_WhoseTargetDiedFliesStraightOnAndGoesBackAfterThreeSeconds) {
    LoadBattle();
    Zombie& target = PlaceZombie(Muzzle + glm::vec3(0, -1.2f, 30));
    RunFrames(1);
    const size_t free = Pools().FreeCount("Bullet");
    Projectile& bullet = Fire(target);
    target.Die();
    RunSeconds(0.5);
    const glm::vec3 flown = bullet.GetTransform().Position() - Muzzle;
    EXPECT_NEAR(flown.x, 0.0f, 1e-3f);
    // About 20 units in half a second is 40 per second, and x near 0 shows that the path stayed
    // straight.
    EXPECT_NEAR(flown.z, 20.0f, 1.0f);
    // Die leaves the health as it was, so a full 30 also shows that the bullet did no damage to
    // the dead target.
    EXPECT_EQ(target.Health(), 30);
    // Reaches 2.9 seconds of flight, just short of the three, and the next step goes to 3.1.
    RunSeconds(2.4);
    EXPECT_TRUE(bullet.GetObject().ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(bullet.GetObject().ActiveSelf());
    EXPECT_EQ(Pools().FreeCount("Bullet"), free);
}

TEST_F(ProjectileTest, Bullet_WhoseTargetDiedHitsTheNextZombieOnItsWay) {
    LoadBattle();
    Zombie& target = PlaceZombie(Muzzle + glm::vec3(0, -1.2f, 10));
    Zombie& behind = PlaceZombie(Muzzle + glm::vec3(0, -1.2f, 25));
    RunFrames(1);
    Projectile& bullet = Fire(target);
    target.Die();
    // At about 40 units per second the bullet needs some 0.6 seconds for the 25 units to the
    // second zombie.
    RunSeconds(1.0);
    EXPECT_EQ(Lost(behind), 10);
    EXPECT_FALSE(bullet.GetObject().ActiveSelf());
}

TEST_F(ProjectileTest, Bullet_ThroughATriggerThatIsNoZombie_LeavesAnImpactAndFliesOn) {
    LoadBattle();
    Zombie& target = PlaceZombie(Muzzle + glm::vec3(0, -1.2f, 20));
    engine::SceneObject& post = ActiveScene().CreateObject("Post");
    // On the zombies' layer the post is something the bullet can touch, although it has no Zombie
    // component.
    post.SetLayer(authoring::TrainLayers::Zombie);
    post.GetTransform().SetPosition(Muzzle + glm::vec3(0, 0, 8));
    auto& volume = post.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({2, 2, 2});
    RunFrames(1);
    const size_t impacts = Pools().FreeCount("Impact");
    Projectile& bullet = Fire(target);
    // Enough to pass the post at 8 units but not to reach the target at 20. The 0.4 seconds that
    // follow cover the rest.
    RunSeconds(0.3);
    EXPECT_EQ(impacts - Pools().FreeCount("Impact"), 1u);
    EXPECT_TRUE(bullet.GetObject().ActiveSelf());
    RunSeconds(0.4);
    EXPECT_EQ(Lost(target), 10);
    EXPECT_FALSE(bullet.GetObject().ActiveSelf());
}

TEST_F(ProjectileTest, SplashBullet_DamagesEveryZombieWithinItsRadius) {
    LoadBattle({}, [](authoring::TrainContent& content) {
        // Copies the first projectile, so the grenade differs from it just in its pool name and
        // its splash values.
        authoring::ProjectileContent grenade = content.battle.projectiles.front();
        grenade.pool = "Grenade";
        grenade.base.isSplash = true;
        grenade.base.damageRadius = 3.0f;
        content.battle.projectiles.push_back(grenade);
    });
    const glm::vec3 ground = Muzzle + glm::vec3(0, -1.2f, 10);
    Zombie& target = PlaceZombie(ground, ZombieType::Big);
    // At 2.5 units this one is inside the radius of 3, and the next at 4.5 is outside.
    Zombie& near = PlaceZombie(ground + glm::vec3(2.5f, 0, 0), ZombieType::Big);
    Zombie& far = PlaceZombie(ground + glm::vec3(-4.5f, 0, 0), ZombieType::Big);
    RunFrames(1);
    Fire(target, 10, "Grenade");
    RunSeconds(0.5);
    EXPECT_EQ(Lost(target), 10);
    EXPECT_EQ(Lost(near), 10);
    EXPECT_EQ(Lost(far), 0);
}

TEST_F(ProjectileTest, ShootGunShell_HitsEachListedTargetOnceAndNotTheDead) {
    LoadBattle();
    const glm::vec3 ground = Muzzle + glm::vec3(0, -1.2f, 8);
    Zombie& first = PlaceZombie(ground, ZombieType::Big);
    Zombie& dead = PlaceZombie(ground + glm::vec3(6, 0, 4), ZombieType::Big);
    Zombie& third = PlaceZombie(ground + glm::vec3(-6, 0, 4), ZombieType::Big);
    // Stands 0.8 beside the first target but is not in the list, so being close must not be enough
    // to take damage.
    Zombie& bystander = PlaceZombie(ground + glm::vec3(0.8f, 0, 0), ZombieType::Big);
    RunFrames(1);
    const size_t impacts = Pools().FreeCount("Impact");
    auto& shell = Take<Projectiles::ShootGunProjectile>("Shell");
    Zombie* targets[] = {&first, &dead, &third};
    shell.Init(targets, 3, 25, "Shell");
    // Dying after Init leaves it in the shell's list. It takes no damage there, but it still gets
    // one of the four impacts counted below.
    dead.Die();
    RunSeconds(0.5);
    EXPECT_EQ(Lost(first), 25);
    EXPECT_EQ(Lost(third), 25);
    EXPECT_EQ(dead.Health(), 120);
    EXPECT_EQ(Lost(bystander), 0);
    // One where it touched, one at each listed target.
    EXPECT_EQ(impacts - Pools().FreeCount("Impact"), 4u);
}

TEST_F(ProjectileTest, Pellets_FanOutWithACentrePelletOnlyForOddCounts) {
    struct Case {
        int count;
        std::vector<float> headings;
    };
    // The shell points at 90 degrees and the outermost pellets are 10 to either side. Five pellets
    // add a pair at 5 degrees and one in the centre; four leave the centre empty, and a single
    // pellet flies straight.
    const Case cases[] = {
        {5, {80, 85, 90, 95, 100}}, {4, {80, 85, 95, 100}}, {2, {80, 100}}, {1, {90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A new scene for each case, so the search below finds no pellets of an earlier shell.
        LoadBattle();
        Zombie& zombie = PlaceZombie(Muzzle + glm::vec3(30, -1.2f, 0), ZombieType::Big);
        RunFrames(1);
        auto& shell = Take<Projectiles::ShootGunProjectile>("Shell", 90.0f);
        Zombie* targets[] = {&zombie};
        shell.Init(targets, c.count, 1, "Shell");
        std::vector<float> headings;
        for (auto* pellet : ActiveScene().FindAll<Projectiles::ProjectileParticle>()) {
            const glm::vec3 forward = pellet->GetTransform().Forward();
            // Heading 0 is along z and 90 along x. Rounding removes the float error so that whole
            // degrees can be compared exactly.
            headings.push_back(std::round(glm::degrees(std::atan2(forward.x, forward.z))));
        }
        std::sort(headings.begin(), headings.end());
        EXPECT_EQ(headings, c.headings);
    }
}

TEST_F(ProjectileTest, Pellet_ReleasedEarlyIsNotReleasedAgainByItsOwnTimer) {
    LoadBattle();
    auto& pellet = Take<Projectiles::ProjectileParticle>("Pellet");
    pellet.Init("Pellet", 0.0f);
    RunSeconds(0.5);
    pellet.ReleaseObject();
    auto& again = Take<Projectiles::ProjectileParticle>("Pellet");
    // The leftover timer can be tested only if the pool hands out the same pellet again.
    ASSERT_EQ(&again, &pellet);
    again.Init("Pellet", 0.0f);
    // A timer left from the first take would have fired by now, while the second life is only 1.8
    // seconds old.
    RunSeconds(1.8);  // 2.3 s after the first take
    EXPECT_TRUE(again.GetObject().ActiveSelf());
    // At 2.1 seconds of the second life its own timer must have released it.
    RunSeconds(0.3);
    EXPECT_FALSE(again.GetObject().ActiveSelf());
}

}  // namespace
}  // namespace Scripts
