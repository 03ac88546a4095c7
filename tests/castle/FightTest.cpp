/*
 * Plays fights in a small arena and checks damage, choice of target, timing and the end of the
 * run. Arena returns a function that changes the content while the scene loads; a test then
 * reaches the castle, taps the fight button and steps frames. Hits are read from outside, as drops
 * in health between one frame and the next. Where the choice is random, several seeds are tried,
 * and each is set between the arrival and the start of the fight.
 */
#include "CastleSceneFixture.h"

#include "castle/TagsManager.h"

namespace castle {
namespace {

using authoring::EnemyKind;
using authoring::RoadGroup;

// A short road with two followers in the hero's way and the given enemies in the yard.
auto Arena(std::vector<authoring::EnemyPlacement> enemies, int enemyHealth = 100,
           bool withFollowers = true) {
    // Captures by value, because the function is called after Arena has returned and its
    // parameters are gone.
    return [=](authoring::CastleContent& content) {
        testing::ShortArena(content);
        // Without followers the groups stay as ShortArena left them, which lets a caller put its
        // own group in afterwards.
        if (withFollowers) {
            RoadGroup ahead;
            ahead.markers = {{-0.6f, 0.0f, 3.0f}, {0.6f, 0.0f, 6.0f}};
            content.levels[0].groups = {ahead};
        }
        // The health below is written to each enemy kind, not only to those placed, because the
        // settings are shared by kind.
        content.levels[0].enemies = enemies;
        for (authoring::EnemyContent& kind : content.enemies)
            kind.settings.CurrentHealth = enemyHealth;
    };
}

class FightTest : public testing::CastleSceneFixture {
protected:
    void StartFight() { Tap("FightButton"); }
};

// Health lost per hit, as seen frame by frame.
class HitLog {
public:
    explicit HitLog(int health) : _last(health) {}
    void See(int health) {
        // Only drops are kept, and one frame gives one entry at most: two hits that take 100 to 65
        // within a frame are logged as a single 35. A rise in health just moves the starting
        // value.
        if (health < _last) hits.push_back(_last - health);
        _last = health;
    }
    std::vector<int> hits;

private:
    int _last;
};

TEST_F(FightTest, EnemyHits_CostElevenToEighteenOnEnteringAndTwentyWhileStaying) {
    // A toilet that does not move and does not die: whoever walks into it is hit.
    LoadCastleScene(Arena({{EnemyKind::Toilet, {0.0f, 0.0f, 14.0f}}}, 100000));
    ReachCastle();
    StartFight();
    // The hero would stay in contact and take every later hit: it leaves the fight at once.
    Hero().LoseHealth(1000);
    RunFrames(1);
    // Ends the test if the hero is still there, since its own losses would mix into the pool log
    // below.
    ASSERT_EQ(Active().FindFirst<MainCharacterController>(), nullptr);
    std::vector<Melee2Controller*> followers = Followers();
    ASSERT_EQ(followers.size(), 2u);
    // Both followers' losses in the order they happen.
    std::vector<int> all;
    // health[i] belongs to followers[i], so both lists must keep the same order.
    std::vector<int> health;
    for (const Melee2Controller* follower : followers) health.push_back(follower->CurrentHealth());
    // Started after the hero has left, so that the hero's loss is not taken for the first hit.
    HitLog pool(static_cast<int>(Flags().CurrentHealthPlayers));
    for (int frame = 0; frame < 60 * 12; ++frame) {
        RunFrames(1);
        for (size_t i = 0; i < followers.size(); ++i) {
            if (followers[i]->CurrentHealth() < health[i])
                all.push_back(health[i] - followers[i]->CurrentHealth());
            health[i] = followers[i]->CurrentHealth();
        }
        pool.See(static_cast<int>(Flags().CurrentHealthPlayers));
    }
    ASSERT_GE(all.size(), 2u);
    // The first hit lands on a follower walking in; every later one on a follower staying.
    EXPECT_GE(all.front(), 11);
    EXPECT_LE(all.front(), 18);
    // The first loss is at most 18, so it is the one entry that cannot be 20. Losses of 14, 20 and
    // 20 give a count of 2, which is 3 - 1.
    EXPECT_EQ(std::count(all.begin(), all.end(), 20), static_cast<long>(all.size()) - 1);
    // Ties each follower's loss to one drop of the shared pool. Two followers hit within the same
    // frame would give two entries in the one list and a single summed one in the other.
    ASSERT_EQ(pool.hits.size(), all.size());
    EXPECT_GE(pool.hits.front(), 11);
    EXPECT_LE(pool.hits.front(), 18);
    for (size_t i = 1; i < pool.hits.size(); ++i) EXPECT_EQ(pool.hits[i], 20);
}

TEST_F(FightTest, EnemyHitsOnTheHero_CostElevenToEighteenEachTime) {
    LoadCastleScene(Arena({{EnemyKind::Toilet, {0.0f, 0.0f, 14.0f}}}, 100000, false));
    ReachCastle();
    StartFight();
    HitLog hero(Hero().CurrentHealth());
    // The hero is looked up anew before and after each frame, because a hit may remove it. The
    // loss in the frame that removes it is therefore not logged.
    for (int frame = 0; frame < 60 * 12 && Active().FindFirst<MainCharacterController>(); ++frame) {
        RunFrames(1);
        if (auto* alive = Active().FindFirst<MainCharacterController>())
            hero.See(alive->CurrentHealth());
    }
    ASSERT_GE(hero.hits.size(), 2u);
    for (int hit : hero.hits) {
        EXPECT_GE(hit, 11);
        EXPECT_LE(hit, 18);
    }
}

TEST_F(FightTest, NoFollowerLeft_EachChoiceIsTheHeroOrTheEndOfTheRun) {
    int heroChosen = 0;
    int finished = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        LoadCastleScene(Arena({{EnemyKind::Toilet, {0.0f, 0.0f, 20.0f}}}, 100, false));
        ReachCastle();
        // Seeded after the arrival, so that random numbers drawn while loading and walking do not
        // shift the enemy's choice.
        engine::Random::Seed(seed);
        StartFight();
        SpiderEnemy& enemy = *Enemies().front();
        // Checked with no frame run after the tap: the choice has to be made while the fight
        // starts. A finished run leaves the enemy without a target.
        if (Flags().GameFinish) {
            ++finished;
            EXPECT_EQ(enemy.CurrentSelcetedObject(), nullptr);
        } else {
            ++heroChosen;
            EXPECT_EQ(enemy.CurrentSelcetedObject(), &Hero().GetObject());
        }
    }
    // Both outcomes must turn up within the twelve seeds; otherwise one of the branches above
    // would have been checked by nothing.
    EXPECT_GT(heroChosen, 0);
    EXPECT_GT(finished, 0);
}

TEST_F(FightTest, FollowerLeftOnTheRoad_IsDestroyedWhenPickedAndTheEnemyChoosesAgain) {
    // Three enemies choose at once; some seed makes one of them pick a follower left on the road.
    bool destroyed = false;
    for (std::uint64_t seed = 1; seed <= 8 && !destroyed; ++seed) {
        LoadCastleScene([](authoring::CastleContent& content) {
            Arena({{EnemyKind::Toilet, {-6.0f, 0.0f, 20.0f}},
                   {EnemyKind::Toilet, {6.0f, 0.0f, 20.0f}},
                   {EnemyKind::Toilet, {0.0f, 0.0f, 30.0f}}},
                  100, false)(content);
            RoadGroup aside;
            // At x -5.5 and 5.5 the followers stand wide of the hero's path, so they are still on
            // the road when it arrives.
            aside.markers = {{-5.5f, 0.0f, 5.0f}, {5.5f, 0.0f, 5.0f}};
            content.levels[0].groups = {aside};
        });
        ReachCastle();
        // Handles turn empty when their object is destroyed, so the check after the start can tell
        // a removed follower without touching it.
        std::vector<engine::Handle<Melee2Controller>> roadside;
        for (Melee2Controller* follower : Followers()) {
            EXPECT_FALSE(follower->ArrivedAtCastle());
            roadside.emplace_back(follower);
        }
        ASSERT_EQ(roadside.size(), 2u);
        engine::Random::Seed(seed);
        StartFight();
        destroyed = !roadside[0] || !roadside[1];
        // A seed under which no road follower was picked shows nothing about choosing again, so
        // the next one is tried.
        if (!destroyed) continue;
        // Whoever picked a road follower chooses again: the other one, the hero, or the end.
        EXPECT_TRUE(RunUntil(
            [this] {
                // Holds once no enemy is without a target, or once the run is over, as then a
                // missing target is a proper outcome.
                for (const SpiderEnemy* enemy : Enemies())
                    if (enemy->CurrentSelcetedObject() == nullptr && !Flags().GameFinish)
                        return false;
                return true;
            },
            1.0));
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(FightTest, Toilets_NeverMove) {
    LoadCastleScene(
        Arena({{EnemyKind::Toilet, {-4.0f, 0.0f, 14.0f}}, {EnemyKind::Toilet, {4.0f, 0.0f, 18.0f}}},
              400));
    ReachCastle();
    std::vector<glm::vec3> places;
    for (const SpiderEnemy* enemy : Enemies()) places.push_back(enemy->GetTransform().Position());
    StartFight();
    RunSeconds(8.0);
    const std::vector<SpiderEnemy*> enemies = Enemies();
    // Places are matched by index, so Enemies() must give the same enemies in the same order as
    // before the fight. Only x and z are compared.
    for (size_t i = 0; i < enemies.size(); ++i) {
        const glm::vec3 at = enemies[i]->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, places[i].x);
        EXPECT_FLOAT_EQ(at.z, places[i].z);
    }
}

TEST_F(FightTest, Spiders_ChaseTheirTargets) {
    LoadCastleScene(Arena({{EnemyKind::Spider, {0.0f, 0.0f, 24.0f}}}, 400));
    ReachCastle();
    const glm::vec3 start = Enemies().front()->GetTransform().Position();
    StartFight();
    RunSeconds(2.0);
    EXPECT_GT(glm::distance(Enemies().front()->GetTransform().Position(), start), 1.0f);
}

TEST_F(FightTest, WeaponFollower_ShootsAfterStandingForItsShootTimeThenEverySecond) {
    LoadCastleScene(Arena({{EnemyKind::Toilet, {0.0f, 0.0f, 30.0f}}}, 100000, false));
    ReachCastle();
    Tap("SpawnWeaponButton");
    // The spawned follower must stand before the fight starts, or the way to its place would mix
    // with the walk to the toilet.
    ASSERT_TRUE(RunUntil([this] { return FollowersStand(); }, 10.0));
    Melee2Controller* gunner = Followers().front();
    ASSERT_TRUE(gunner->IsWeapon());
    StartFight();
    // It walks up to ten units from the toilet first; the timer runs only while it stands.
    std::vector<double> shots;
    // Grows only in frames in which the timer falls, so shots are stamped in standing time and not
    // in clock time.
    double standing = 0.0;
    float lastTimer = gunner->ShootTime();
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const glm::vec3 before = gunner->GetTransform().Position();
        RunFrames(1);
        // A small threshold takes the place of an exact comparison, so that rounding in the
        // position does not count as a step.
        const bool stood = glm::distance(before, gunner->GetTransform().Position()) < 1e-5f;
        const float timer = gunner->ShootTime();
        // The timer counts down, so a smaller value means that it ran and a larger one that a shot
        // reset it. The frame of the shot adds nothing to the standing time, which is part of why
        // the checks below allow 2.5 frames.
        if (timer < lastTimer) {
            EXPECT_TRUE(stood) << "the timer ran while it walked";
            standing += FrameSeconds;
        } else if (timer > lastTimer) {
            // A shot sets the timer back to one second.
            EXPECT_FLOAT_EQ(timer, 1.0f);
            shots.push_back(standing);
        }
        lastTimer = timer;
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 1.0, 2.5 * FrameSeconds);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 1.0, 2.5 * FrameSeconds);
}

TEST_F(FightTest, BombThrower_LaunchesAtOnceAndEveryTwoSecondsAfterEachBlast) {
    LoadCastleScene(Arena({{EnemyKind::Bomber, {0.0f, 0.0f, 30.0f}}}, 100000));
    ReachCastle();
    StartFight();
    // One frame chooses the target, the next throws.
    RunFrames(1);
    SpiderEnemy& bomber = *Enemies().front();
    ASSERT_NE(bomber.MovingArmy(), nullptr);
    // Kept apart from MovingArmy(), which goes back to null: the handle tells whether this very
    // bomb still exists.
    engine::Handle<engine::SceneObject> bomb(bomber.MovingArmy());
    const glm::vec3 start = bomb->GetTransform().Position();
    RunSeconds(0.5);
    ASSERT_TRUE(bomb);
    // Straight at its target, 35 units a second.
    EXPECT_NEAR(glm::distance(bomb->GetTransform().Position(), start), 35.0f * 0.5f, 35.0f * 0.05f);
    // Now 1.05 seconds have passed since the bomb's start was read, and it must have burst by
    // then.
    RunSeconds(0.55);
    EXPECT_FALSE(bomb);
    EXPECT_NEAR(bomber.ManagerTime(), 2.0f, 0.1f);
    // The wait counts from the blast and not from the throw: with about 2 seconds left, nothing
    // flies after 1.8 more, and a new bomb is out after 2.1.
    RunSeconds(1.8);
    EXPECT_EQ(bomber.MovingArmy(), nullptr);
    RunSeconds(0.3);
    EXPECT_NE(bomber.MovingArmy(), nullptr);
}

TEST_F(FightTest, Bomb_CostsTheFirstFighterItTouchesItsDamageOnce) {
    // With no follower the bomber aims at the hero, or the run ends at once: a seed that aims.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        LoadCastleScene(Arena({{EnemyKind::Bomber, {0.0f, 0.0f, 30.0f}}}, 100000, false));
        ReachCastle();
        const int health = Hero().CurrentHealth();
        const float pool = Flags().CurrentHealthPlayers;
        engine::Random::Seed(seed);
        StartFight();
        // The run ended instead of the bomber aiming, so this seed cannot show a hit. The first
        // seed that aims finishes the test through the return below.
        if (Flags().GameFinish) continue;
        ASSERT_TRUE(RunUntil([&] { return Hero().CurrentHealth() < health; }, 1.2));
        // The exact amount is what proves a single hit: a second touch counted in the same frame
        // would show as 30.
        EXPECT_EQ(Hero().CurrentHealth(), health - 15);
        EXPECT_FLOAT_EQ(Flags().CurrentHealthPlayers, pool - 15.0f);
        return;
    }
    FAIL() << "no seed made the bomber aim at the hero";
}

TEST_F(FightTest, DeadEnemy_IsStillFoundForOneSecondButHitsPassThroughIt) {
    LoadCastleScene(
        Arena({{EnemyKind::Toilet, {-8.0f, 0.0f, 30.0f}}, {EnemyKind::Toilet, {8.0f, 0.0f, 30.0f}}},
              400));
    ReachCastle();
    StartFight();
    SpiderEnemy& dying = *Enemies().front();
    // The reference serves as long as the enemy exists; after the second is up only the handle may
    // be asked.
    engine::Handle<SpiderEnemy> handle(&dying);
    dying.LoseHealth(1000);
    RunFrames(1);
    EXPECT_EQ(dying.GetObject().Name(), "DEAD");
    EXPECT_EQ(Enemies().size(), 2u);
    // The hero walks right into it: no hit lands on a "DEAD" enemy.
    const float pool = Flags().CurrentHealthEnemys;
    // Health and pool are read after the death, so the 1000 lost above is already in them and only
    // a later hit could change them.
    const int health = dying.CurrentHealth();
    Hero().GetTransform().SetPosition(dying.GetTransform().Position());
    RunSeconds(0.5);
    EXPECT_EQ(dying.CurrentHealth(), health);
    EXPECT_FLOAT_EQ(Flags().CurrentHealthEnemys, pool);
    ASSERT_TRUE(handle);
    // One frame, 0.5 and 0.55 seconds add up to a little over one second, past the time at which
    // the enemy is removed.
    RunSeconds(0.55);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(FightTest, Fight_EndsWithTheVictoryPanelWhenThePlayersWin) {
    LoadCastleScene(Arena({{EnemyKind::Spider, {0.0f, 0.0f, 14.0f}}}, 30));
    ReachCastle();
    StartFight();
    ASSERT_TRUE(RunUntil([this] { return Flags().GameFinish; }, 40.0));
    EXPECT_LE(Flags().CurrentHealthEnemys, 0.0f);
    RunFrames(2);
    EXPECT_TRUE(Named("PanelVectory").ActiveSelf());
    EXPECT_TRUE(Named("ShowCanvasWin").ActiveSelf());
    Tap("NoThanksButton");
    RunFrames(2);
    // The win moves the saved level from 0 to 1, and the plain button pays the 300 coins without a
    // multiplier.
    EXPECT_EQ(Settings().GetInt("LEVEL"), 1);
    EXPECT_EQ(Settings().GetInt("CASH"), 300);
}

}  // namespace
}  // namespace castle
