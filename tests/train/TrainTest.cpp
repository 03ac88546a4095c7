/*
 * Tests the train's health, the rolling and stopping of the train and the zombie group, and the
 * distance count. The tests load the scene themselves because some edit the content first; they
 * then subscribe to events and drive the game through GameStateManager. Frames last 1/60 second
 * and add up from the load, so inserting a step shifts the moments checked after it.
 */
#include "TrainSceneFixture.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/Units/ZombieManager.h"

namespace Scripts {
namespace {

using Game_States::GameState;
using Game_States::GameStateManager;

class TrainTest : public testing::TrainSceneFixture {
protected:
    Train::Train& TheTrain() { return Service<Train::Train>(); }
    Train::ChunkMovement& Mover(engine::Component& owner) {
        return *owner.GetComponent<Train::ChunkMovement>();
    }
};

TEST_F(TrainTest, Health_StartsFullAndALethalHitDiesAndFailsOnce) {
    LoadTrainScene([](authoring::TrainContent& content) { content.train.health = 30.0f; });
    Train::Train& train = TheTrain();
    EXPECT_FLOAT_EQ(train.MaxHealth(), 30.0f);
    EXPECT_FLOAT_EQ(train.CurrentHealth(), 30.0f);
    int hpChanged = 0;
    int fails = 0;
    train.HpChanged.Subscribe([&] { ++hpChanged; });
    Service<GameStateManager>().Fail.Subscribe([&] { ++fails; });

    // The hit is 10 more than the health of 30; the health must stop at zero instead of going
    // negative.
    train.GetDamage(40);
    EXPECT_FLOAT_EQ(train.CurrentHealth(), 0.0f);
    EXPECT_EQ(hpChanged, 1);
    EXPECT_TRUE(train.IsDead());
    EXPECT_EQ(fails, 1);
    train.GetDamage(5);
    train.Die();
    EXPECT_FLOAT_EQ(train.CurrentHealth(), 0.0f);
    // A hit on a dead train still raises HpChanged, but neither that hit nor the direct call of
    // Die may raise Fail a second time.
    EXPECT_EQ(hpChanged, 2);
    EXPECT_EQ(fails, 1);
}

TEST_F(TrainTest, Riders_RollAfterTheirDelaysAndTakeTheBattleSpeedTogether) {
    LoadTrainScene();
    Train::Train& train = TheTrain();
    auto& group = Service<Units::ZombieManager>();
    // The checks bracket the two delays: the train starts between frames 5 and 7, the group
    // between frames 7 and 13.
    RunFrames(5);  // 0.083 s
    EXPECT_FALSE(Mover(train).IsMoving());
    RunFrames(2);  // 0.117 s
    EXPECT_TRUE(Mover(train).IsMoving());
    EXPECT_FLOAT_EQ(train.TrainSpeed(), train.settings.menuSpeed);
    EXPECT_FALSE(Mover(group).IsMoving());
    RunFrames(6);  // 0.217 s
    EXPECT_TRUE(Mover(group).IsMoving());
    EXPECT_FLOAT_EQ(Mover(group).MovementSpeed(), train.settings.menuSpeed);

    // No frame runs before the next checks, so both riders must take the new speed within the
    // ChangeState call itself.
    Service<GameStateManager>().ChangeState(GameState::Battle);
    EXPECT_FLOAT_EQ(train.TrainSpeed(), train.settings.gameSpeed);
    EXPECT_FLOAT_EQ(Mover(group).MovementSpeed(), train.settings.gameSpeed);

    Service<GameStateManager>().ChangeState(GameState::Fail);
    EXPECT_FALSE(Mover(train).IsMoving());
    EXPECT_FALSE(Mover(group).IsMoving());
    // Stopped where they stand, through the delay before the results.
    const glm::vec3 trainAt = train.GetTransform().Position();
    const glm::vec3 groupAt = group.GetTransform().Position();
    RunSeconds(2.0);
    EXPECT_EQ(glm::distance(train.GetTransform().Position(), trainAt), 0.0f);
    EXPECT_EQ(glm::distance(group.GetTransform().Position(), groupAt), 0.0f);
}

TEST_F(TrainTest, Distance_GrowsWithBattleGameTimeOnly) {
    LoadTrainScene([](authoring::TrainContent& content) { content.train.speedForDistance = 4.0f; });
    // A negative start value tells "never reported" apart from a reported distance of zero.
    float distance = -1.0f;
    TheTrain().DistanceChanged.Subscribe([&](float metres) { distance = metres; });
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(distance, -1.0f);  // not reported before the battle
    Service<GameStateManager>().ChangeState(GameState::Battle);
    // 12.5 seconds at 4 metres a second make 50 metres.
    RunSeconds(12.5);
    EXPECT_NEAR(distance, 50.0f, 1e-3f);
    // Frames go on while game time stands still, so a count based on real time would rise to 62
    // here.
    App().GetTime().SetTimeScale(0.0f);
    RunSeconds(3.0);
    EXPECT_NEAR(distance, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace Scripts
