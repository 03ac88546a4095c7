/*
 * Checks single zombies through their life: hits and the flash they cause, death and the ragdoll,
 * scaling by level, boarding the train and being left behind by it. Tests of one zombie's own
 * behaviour place it by hand with PlaceZombie, while those that need it to run, board or carry a
 * spawn offset let a wave create it after StartBattle. Time then moves in simulated frames, and
 * the results are read from the zombie's components, the train and the damage numbers in the
 * scene.
 */
#include "BattleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/util/Log.h"
#include "train/Helpers/DamageText.h"
#include "train/Levels/LevelManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"

#include <algorithm>
#include <string>

namespace Scripts {
namespace {

using Game_States::GameState;
using Units::UnitState;
using Units::Zombie;
using Units::ZombieType;

// Adds readers for what a player would see of a hit, the numbers and the body colours, and a short
// way to the train.
class ZombieTest : public testing::BattleFixture {
protected:
    std::vector<std::string> ShownNumbers() {
        std::vector<std::string> shown;
        for (auto* text : ActiveScene().FindAll<Helpers::DamageText>())
            shown.push_back(text->Text());
        // Sorting makes the comparison independent of the order in which the scene lists the
        // texts. The order is that of strings, not of numbers.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // Of every material of the body, in order.
    std::vector<engine::Color> BodyColors(Zombie& zombie) {
        auto* body = zombie.GetObject().GetComponentInChildren<engine::SkinnedMeshView>();
        std::vector<engine::Color> colors;
        for (const auto& material : body->MaterialInstances())
            colors.push_back(material->GetColor("_Color"));
        return colors;
    }
    Train::Train& TheTrain() { return Service<Train::Train>(); }
};

// From 30 hit points the hits take 12, 0 and 18; the 25 is cut to what is left. The hit of 7 and
// the Die call then find a dead zombie and must raise neither event again. A hit of 0 on a living
// zombie still counts as a hit, with an event and a number of its own.
TEST_F(ZombieTest, Hits_RemoveAtMostWhatIsLeftAndADeadZombieIgnoresThem) {
    LoadBattle();
    Zombie& zombie = PlaceZombie({0, 0, 60});
    ASSERT_EQ(zombie.Health(), 30);
    std::vector<int> dealt;
    int deaths = 0;
    zombie.GetDamageEvent.Subscribe([&](std::int32_t amount) { dealt.push_back(amount); });
    zombie.DeadEvent.Subscribe([&](Zombie&) { ++deaths; });
    const size_t free = ActiveScene().Pools().FreeCount("DamageText");

    for (int hit : {12, 0, 25, 7}) zombie.GetDamage(hit);
    zombie.Die();

    EXPECT_EQ(dealt, (std::vector<int>{12, 0, 18}));
    EXPECT_EQ(dealt[0] + dealt[1] + dealt[2], 30);
    EXPECT_EQ(zombie.Health(), 0);
    EXPECT_TRUE(zombie.IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{"0", "12", "18"}));
    // Each of the three numbers shown is an object taken from the pool, so a hit that was ignored
    // must not have taken a fourth.
    EXPECT_EQ(ActiveScene().Pools().FreeCount("DamageText"), free - 3);
}

TEST_F(ZombieTest, AHit_FlashesTheBodyThereAndBackEvenForNothing) {
    LoadBattle();
    Zombie& zombie = PlaceZombie({0, 0, 60});
    RunFrames(1);
    const std::vector<engine::Color> before = BodyColors(zombie);
    ASSERT_GE(before.size(), 2u);  // every material flashes
    zombie.GetDamage(0);
    // One duration leads to the full flash colour and a second one leads back, so this stops at
    // the peak.
    RunSeconds(Zombie::DamageAnimationDuration);
    for (const engine::Color& flashed : BodyColors(zombie)) {
        EXPECT_NEAR(flashed.r, 1.0f, 0.05f);
        EXPECT_NEAR(flashed.g, 0.25f, 0.05f);
    }
    RunSeconds(Zombie::DamageAnimationDuration + 0.05);
    EXPECT_EQ(BodyColors(zombie), before);
    // A hit mid-flash starts again from the body's own colour.
    zombie.GetDamage(1);
    RunSeconds(0.05);
    // The second hit lands while the body is partly tinted. If that tint were taken as the colour
    // to return to, the body would stay discoloured after the flash.
    zombie.GetDamage(1);
    RunSeconds(2 * Zombie::DamageAnimationDuration + 0.05);
    EXPECT_EQ(BodyColors(zombie), before);
}

// Death swaps the two sets of colliders: the trigger goes off and the limbs' colliders go on,
// while their bodies stop being kinematic so that physics moves them. The animator has to stop as
// well, or it would go on posing the same limbs.
TEST_F(ZombieTest, Death_SwitchesToTheRagdollAndRemovesTheZombieTenSecondsLater) {
    LoadBattle();
    Zombie& zombie = PlaceZombie({0, 0, 60});
    RunFrames(2);
    auto* trigger = zombie.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(trigger->Enabled());
    // Alive, no limb takes part in physics: its only live collider is the trigger.
    for (auto* body : zombie.GetObject().GetComponentsInChildren<engine::RigidBody>())
        EXPECT_TRUE(body->IsKinematic());
    for (auto* collider : zombie.GetObject().GetComponentsInChildren<engine::Collider>())
        EXPECT_EQ(collider->Enabled(), collider == trigger);

    zombie.Die();
    EXPECT_FALSE(trigger->Enabled());
    const auto bodies = zombie.GetObject().GetComponentsInChildren<engine::RigidBody>();
    EXPECT_EQ(bodies.size(), 3u);  // the torso and the legs
    for (auto* body : bodies) EXPECT_FALSE(body->IsKinematic());
    for (auto* collider : zombie.GetObject().GetComponentsInChildren<engine::Collider>())
        EXPECT_EQ(collider->Enabled(), collider != trigger);
    EXPECT_FALSE(zombie.GetComponent<engine::Animator>()->Enabled());
    EXPECT_FALSE(zombie.GetObject().GetTransform().Find("Body/Dust")->Object().ActiveSelf());
    // The handle can be asked after the zombie is destroyed, when the plain reference may no
    // longer be used. It is checked 0.1 s before and 0.1 s after the removal is due.
    const engine::Handle<Zombie> handle(zombie);
    RunSeconds(Zombie::RemoveDelay - 0.1);
    EXPECT_TRUE(handle);
    RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

// Die comes before the zombie has had a frame. Whatever its first frames set up must not switch
// the trigger back on or start it running.
TEST_F(ZombieTest, KilledBeforeItsFirstFrame_StaysARagdoll) {
    LoadBattle();
    Zombie& zombie = PlaceZombie({0, 0, 20});
    zombie.Die();
    RunFrames(2);
    EXPECT_FALSE(zombie.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(zombie.CurrentState(), UnitState::Idle);
}

TEST_F(ZombieTest, Ragdoll_FallsOntoTheTrackAndComesToRest) {
    LoadBattle();
    Zombie& zombie = PlaceZombie({0, 0, 20});
    RunFrames(2);
    zombie.Die();
    RunSeconds(3.0);
    // Every limb's box lies on the slab under the track (its top at y = -0.05), the torso
    // no longer upright.
    for (auto* body : zombie.GetObject().GetComponentsInChildren<engine::RigidBody>()) {
        SCOPED_TRACE(body->GetObject().Name());
        auto* box = body->GetComponent<engine::BoxCollider>();
        const float centre = body->GetTransform().TransformPoint(box->Center()).y;
        // The lower bound catches a limb that sank through the slab, the upper one a torso still
        // standing, and the speed limit a body that has not settled.
        EXPECT_GT(centre, -0.05f);
        EXPECT_LT(centre, 0.5f);
        EXPECT_LT(glm::length(body->Velocity()), 0.5f);
    }
    // What is shown at the shoot point of the dead lies with the fallen torso.
    EXPECT_LT(zombie.ShootPoint().Position().y, 0.6f);
}

// The sideways offset shifts the body within the zombie, not the zombie itself. Trigger and shoot
// point must shift with it, or shots would aim and hit beside the visible figure.
TEST_F(ZombieTest, Init_PutsTheBodyItsTriggerAndItsShootPointOnOneSidewaysOffset) {
    LoadBattle({{SubWave(4, 1, 1, 0.1f)}});
    StartBattle();
    RunSeconds(1.0);
    ASSERT_EQ(Zombies().AliveZombies().size(), 6u);
    for (Zombie* zombie : Zombies().AliveZombies()) {
        const engine::Transform& body = zombie->GetTransform().GetChild(0);
        const float offset = body.LocalPosition().x;
        EXPECT_FLOAT_EQ(zombie->GetComponent<engine::BoxCollider>()->Center().x, offset);
        // Straight above the body's feet, whatever part of the figure carries it.
        const glm::vec3 onBody = body.InverseTransformPoint(zombie->ShootPoint().Position());
        EXPECT_NEAR(onBody.x, 0.0f, 1e-4f);
        EXPECT_NEAR(onBody.z, 0.0f, 1e-4f);
        EXPECT_GT(onBody.y, 1.0f);
    }
}

TEST_F(ZombieTest, LevelNumber_ScalesHitPointsAndDamageWithTruncation) {
    struct Case {
        int level;
        int hp;
        int damage;
    };
    // health 30 + 2.5 per level, damage 5 + 0.7 per level
    for (const Case& c : {Case{1, 30, 5}, Case{3, 35, 6}, Case{4, 37, 7}}) {
        SCOPED_TRACE(c.level);
        // The saved number is one less than the level, and it is written before the load so that
        // the scene comes up at that level.
        Settings().SetInt(Levels::LevelManager::SaveKey, c.level - 1);
        LoadBattle({}, [](authoring::TrainContent& content) {
            // One usual template remains, so the placed zombie and the one asked for by kind both
            // use the edited values.
            content.battle.usualZombies.resize(1);
            content.battle.usualZombies[0].settings.hpPerLevel = 2.5f;
            content.battle.usualZombies[0].settings.dmgPerLevel = 0.7f;
        });
        RunFrames(1);
        ASSERT_EQ(Service<Levels::LevelManager>().CurrentLevel(), c.level);
        EXPECT_EQ(Zombies().GetTargetZombie(ZombieType::Usual).StartHp(c.level), c.hp);
        Zombie& zombie = PlaceZombie({0, 0, 10});
        zombie.Init(Zombies().GetComponent<Train::ChunkMovement>()->CurrentPath(), 0.0f, 1.0f);
        EXPECT_EQ(zombie.Health(), c.hp);
        EXPECT_EQ(zombie.Damage(), c.damage);
    }
}

TEST_F(ZombieTest, Boarding_RidesTheTrainHitsItAndDropsOffWhenKilled) {
    LoadBattle({{SubWave(1, 0, 0)}});
    StartBattle();
    Zombie* zombie = nullptr;
    // The frame limit ends the wait if the zombie never gets to attack, and the assertions after
    // the loop then report it.
    for (int frame = 0;
         frame < 1200 && (zombie == nullptr || zombie->CurrentState() != UnitState::Attack);
         ++frame) {
        RunFrames(1);
        if (!Zombies().AliveZombies().empty()) zombie = Zombies().AliveZombies().front();
    }
    ASSERT_NE(zombie, nullptr);
    ASSERT_EQ(zombie->CurrentState(), UnitState::Attack);
    // Riding works by making the zombie a child of the train, so it moves along without running.
    EXPECT_EQ(zombie->GetTransform().Parent(), &TheTrain().GetTransform());
    RunSeconds(2.5);
    EXPECT_LT(TheTrain().CurrentHealth(), TheTrain().MaxHealth());

    zombie->Die();
    // Death must undo that link. The body then stays exactly where it fell while the train travels
    // on by more than 3 m in the next second.
    EXPECT_EQ(zombie->GetTransform().Parent(), nullptr);
    const glm::vec3 fell = zombie->GetTransform().Position();
    const glm::vec3 train = TheTrain().GetTransform().Position();
    RunSeconds(1.0);
    EXPECT_EQ(zombie->GetTransform().Position(), fell);
    EXPECT_GT(glm::distance(TheTrain().GetTransform().Position(), train), 3.0f);
}

// The train keeps three pieces of track; a zombie it outruns is left on pieces it removes.
TEST_F(ZombieTest, OutrunByTheTrain_KeepsRunningAfterItOnceItsPieceIsRemoved) {
    engine::LogCapture log;
    LoadBattle({{SubWave(1, 0, 0)}}, [](authoring::TrainContent& content) {
        for (auto& usual : content.battle.usualZombies)
            usual.speed = content.train.gameSpeed * 0.5f;
    });
    StartBattle();
    RunSeconds(0.1);
    ASSERT_EQ(Zombies().AliveZombies().size(), 1u);
    Zombie& zombie = *Zombies().AliveZombies().front();
    auto& mover = *zombie.GetComponent<Train::ChunkMovement>();
    RunSeconds(30.0);
    // Makes sure the case really arises: the mover has lost its piece before the running is
    // measured.
    ASSERT_EQ(mover.CurrentChunk(), nullptr) << "the zombie's piece is still there";
    const glm::vec3 before = zombie.GetTransform().Position();
    RunSeconds(1.0);
    // Over one second the distance covered equals the speed, so this shows the zombie still
    // running at about its full pace.
    EXPECT_NEAR(glm::distance(zombie.GetTransform().Position(), before), mover.MovementSpeed(),
                0.5f);
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_FALSE(log.HasError());
}

TEST_F(ZombieTest, TouchingTheTrainAfterTheFailure_ClimbsOntoTheRoofWithoutAnAttack) {
    LoadBattle({{SubWave(1, 0, 0)}});
    StartBattle();
    RunSeconds(0.1);
    ASSERT_EQ(Zombies().AliveZombies().size(), 1u);
    Zombie& zombie = *Zombies().AliveZombies().front();
    // Fails the battle without a hit, so the train's health is still at its maximum, which the
    // last checks rely on.
    TheTrain().Die();
    ASSERT_EQ(States().CurrentState(), GameState::Fail);
    int hits = 0;
    // Subscribed after the train's death, so the counter holds just what the zombie causes on
    // arrival.
    TheTrain().HpChanged.Subscribe([&] { ++hits; });
    RunSeconds(8.0);
    EXPECT_EQ(zombie.CurrentState(), UnitState::Victory);
    EXPECT_EQ(hits, 0);
    EXPECT_FLOAT_EQ(TheTrain().CurrentHealth(), TheTrain().MaxHealth());
    // The zombie ends at the height of the train's climbing mark, which shows that it climbed up
    // and did not stop beside the train.
    EXPECT_NEAR(zombie.GetTransform().Position().y, TheTrain().ClimbingHeight()->Position().y,
                1e-3f);
}

}  // namespace
}  // namespace Scripts
