/*
 * Follows a run from the loading bar to the start of the fight and checks panels, flags and labels
 * on the way. The scene is driven by taps and by direct calls on the game object, and then frames
 * or seconds are stepped until the change is due. Saved values are written before the scene loads,
 * because loading picks the level from them. The later tests depend on the order of a run: start,
 * arrival, battle panels, fight.
 */
#include "CastleSceneFixture.h"

#include "castle/DataManager.h"
#include "castle/LoadingScreen.h"
#include "castle/UIController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castle {
namespace {

class FlowTest : public testing::CastleSceneFixture {};

// The shipped levels with their obstacles taken away, so that the hero walks straight through.
void NoObstacles(authoring::CastleContent& content) {
    // Clears all levels and not just the first, so the result does not depend on which level is
    // played. Enemies, keys and road groups stay.
    for (authoring::LevelContent& level : content.levels) level.obstacles.clear();
}

TEST_F(FlowTest, LoadingBar_Reads100InTheFrameItFillsAndSwapsOnTheNextFrame) {
    LoadCastleScene();
    auto& loading = Find<LoadingScreen>();
    EXPECT_TRUE(loading.FinishLoadingUI->ActiveSelf());
    EXPECT_FALSE(loading.UIGamePLay->ActiveSelf());
    RunSeconds(2.55);
    EXPECT_EQ(loading.ValueLoading->GetText(), "42%");
    // Stops in the very frame in which the bar fills, so the checks below see the state before the
    // panels swap.
    ASSERT_TRUE(RunUntil([&] { return loading.LoadingBar->FillAmount() == 1.0f; }, 5.0));
    EXPECT_EQ(loading.ValueLoading->GetText(), "100%");
    EXPECT_TRUE(loading.FinishLoadingUI->ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(loading.FinishLoadingUI->ActiveSelf());
    EXPECT_TRUE(loading.UIGamePLay->ActiveSelf());
    // A further second shows that neither the bar nor the label runs on past full.
    RunSeconds(1.0);
    EXPECT_EQ(loading.LoadingBar->FillAmount(), 1.0f);
    EXPECT_EQ(loading.ValueLoading->GetText(), "100%");
}

TEST_F(FlowTest, SavedLevel_ActivatesItsContentAndLabels) {
    // The saved level counts from 0, so 2 brings up Level3 and the label "LEVEL 3".
    Settings().SetInt("LEVEL", 2);
    Settings().SetInt("CASH", 1234);
    LoadCastleScene();
    RunFrames(2);
    EXPECT_TRUE(Named("Level3").ActiveSelf());
    EXPECT_FALSE(Named("Level1").ActiveSelf());
    EXPECT_TRUE(Named("EnemyLevel3").ActiveSelf());
    EXPECT_EQ(Named("LevelUI").GetComponent<engine::Text>()->GetText(), "LEVEL 3");
    EXPECT_EQ(Named("MoneyUI").GetComponent<engine::Text>()->GetText(), "1234");
    // Level three holds one LevelOne, one LevelTwo and one LevelThree controller: 2 + 2 + 3.
    int roadFollowers = 0;
    // The name picks out the followers that stand on the road; one created under another name
    // would not belong to the sum of seven.
    for (const Melee2Controller* follower : Followers())
        if (follower->GetObject().Name() == "Melee2(Clone)") ++roadFollowers;
    EXPECT_EQ(roadFollowers, 7);
}

TEST_F(FlowTest, OpenSettingsTwice_ClosesThePanelAgain) {
    LoadCastleScene();
    // The button is not active in the hierarchy from the start, so the tap has to wait until the
    // game's own panels are up.
    ASSERT_TRUE(RunUntil([this] { return Named("SettingsButton").ActiveInHierarchy(); }, 8.0));
    auto& ui = Find<UIController>();
    Tap("SettingsButton");
    EXPECT_TRUE(Flags().GameSettings);
    EXPECT_TRUE(ui.PanelSettings->ActiveSelf());
    // The same call opens and closes: made while the panel is open, it clears the flag and hides
    // the panel.
    Game().OpenSettings();
    EXPECT_FALSE(Flags().GameSettings);
    EXPECT_FALSE(ui.PanelSettings->ActiveSelf());
    Tap("SpinButton");
    EXPECT_TRUE(Flags().GameSpin);
    EXPECT_TRUE(ui.PanelSpin->ActiveSelf());
}

TEST_F(FlowTest, KeyPickups_ShowTheIconsInTurnAndLeaveTheCounterAtTwoThenThree) {
    LoadCastleScene();
    StartRun();
    auto& keys = Find<DataManager>();
    struct Step {
        bool one, two, three;
        int counter;
    };
    // Icons stay on once shown, while the counter swings between 2 and 3, so it is not the number
    // of icons: after the third pickup all three show and the counter is 2. A fourth pickup
    // changes only the counter.
    const Step steps[] = {{true, false, false, 2},
                          {true, true, false, 3},
                          {true, true, true, 2},
                          {true, true, true, 3}};
    for (const Step& step : steps) {
        Game().CheckedTaked();
        // The pickup runs as a routine over some time; its icon and counter are read only after it
        // has had time to end.
        RunSeconds(0.45);
        EXPECT_EQ(keys.KeyOne->ActiveSelf(), step.one);
        EXPECT_EQ(keys.KeyTwo->ActiveSelf(), step.two);
        EXPECT_EQ(keys.KeyThree->ActiveSelf(), step.three);
        EXPECT_EQ(Game().CurrentKey(), step.counter);
        EXPECT_FALSE(Game().CheckLoadedKey());
    }
}

TEST_F(FlowTest, KeyOnTheRoad_ShowsTheEffectWhileTheRoutineWaits) {
    LoadCastleScene([](authoring::CastleContent& content) {
        // Puts the single key at x 0 on the hero's way in each level, so that walking on is enough
        // to take it.
        for (authoring::LevelContent& level : content.levels) level.keys = {{0.0f, 0.0f, 4.0f}};
    });
    StartRun();
    EXPECT_TRUE(Game().GameKey->ActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return Active().FindByName("Key") == nullptr; }, 3.0));
    // Read right after the key has gone, while the effect still shows; half a second later the
    // routine has hidden it again and lit the icon.
    EXPECT_TRUE(Game().KeyEffect->ActiveSelf());
    RunSeconds(0.5);
    EXPECT_FALSE(Game().KeyEffect->ActiveSelf());
    EXPECT_TRUE(Find<DataManager>().KeyOne->ActiveSelf());
    EXPECT_EQ(Game().CurrentKey(), 2);
    // No key left: the effect moved under the key indicator.
    EXPECT_EQ(Game().KeyEffect->GetTransform().Parent(), &Game().GameKey->GetTransform());
}

TEST_F(FlowTest, Arrival_TakesTheTotalsAndShowsTheBattlePanelsThreeSecondsLater) {
    LoadCastleScene(NoObstacles);
    StartRun();
    ASSERT_TRUE(RunUntil([this] { return Hero().ArrivedCastle(); }, 40.0));
    // The totals are taken in the frame after the arrival, so one more frame has to run.
    RunFrames(1);
    float followers = 0.0f;
    for (const Melee2Controller* follower : Followers())
        if (follower->ArrivedAtCastle()) followers += static_cast<float>(follower->CurrentHealth());
    float enemies = 0.0f;
    for (const SpiderEnemy* enemy : Enemies())
        enemies += static_cast<float>(enemy->CurrentHealth());
    EXPECT_FALSE(Flags().SearchWork);
    // The hero is not among Followers(), so its 100 is added here. Three arrived followers with 50
    // each would make 250.
    EXPECT_FLOAT_EQ(Flags().TotalPlayers, followers + 100.0f);
    EXPECT_FLOAT_EQ(Flags().CurrentHealthPlayers, Flags().TotalPlayers);
    EXPECT_FLOAT_EQ(Flags().TotalEnemys, enemies);
    EXPECT_FALSE(Named("BattlePanel").ActiveSelf());
    // The tenth of a second over three keeps the check clear of the frame in which the panels
    // change.
    RunSeconds(3.1);
    EXPECT_TRUE(Named("BattlePanel").ActiveSelf());
    EXPECT_FALSE(Named("StartGamePanel").ActiveSelf());
    EXPECT_FALSE(Named("LevelUI").ActiveSelf());
    EXPECT_FLOAT_EQ(Flags().BarOur->FillAmount(), 1.0f);
}

TEST_F(FlowTest, FightStart_HidesTheControlsAndCellsAndArmsEveryone) {
    LoadCastleScene(NoObstacles);
    ReachCastle();
    Tap("FightButton");
    EXPECT_FALSE(Named("ControlPanel").ActiveSelf());
    EXPECT_TRUE(Active().FindWithTag("PlacedPosition").empty());
    EXPECT_TRUE(Hero().StartFight());
    for (const SpiderEnemy* enemy : Enemies()) EXPECT_TRUE(enemy->StartFight());
    // Comparing the two flags tests both directions: a verified follower must be armed, and one
    // that is not verified must stay out of the fight.
    for (const Melee2Controller* follower : Followers())
        EXPECT_EQ(follower->StartFight(), follower->VerifiedCharacter());
}

}  // namespace
}  // namespace castle
