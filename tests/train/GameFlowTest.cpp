/*
 * Drives the game states, the windows, the level choice and the wallet in the train scene. A state
 * request raises its event, swaps the window and, for a victory, saves the next level count; once
 * a final state is reached, later requests do nothing. Windows can be swapped at once or after a
 * delay. The level and wallet tests store settings or change the content before the load and load
 * again to see what was kept.
 */
#include "TrainSceneFixture.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/UI/Windows/WindowsManager.h"

namespace Scripts {
namespace {

using Game_States::GameState;
using Game_States::GameStateManager;
using UI::Windows::WindowType;

class GameFlowTest : public testing::TrainSceneFixture {
protected:
    void SetUp() override { LoadTrainScene(); }

    // Uses the enum value as an index, so the windows must be linked in the order of WindowType.
    engine::UiGroup& Window(WindowType type) {
        return *Service<UI::Windows::WindowsManager>().links.windows[static_cast<size_t>(type)];
    }
    // Looks at input and not at the alpha, so a window can count as shown while it is still fading
    // in.
    bool Shown(WindowType type) {
        engine::UiGroup& window = Window(type);
        return window.Interactable() && window.BlocksPointer();
    }
    GameStateManager& States() { return Service<GameStateManager>(); }

    struct EventCounts {
        int attackStarted = 0, victory = 0, fail = 0;
    };
    // Returns the member itself, so events raised later show up in the caller's reference. Call it
    // once per test: a second call would subscribe again and count each event twice.
    EventCounts& Count() {
        GameStateManager& states = States();
        states.AttackStarted.Subscribe([this] { ++counts.attackStarted; });
        states.Victory.Subscribe([this] { ++counts.victory; });
        states.Fail.Subscribe([this] { ++counts.fail; });
        return counts;
    }
    EventCounts counts;
};

TEST_F(GameFlowTest, SceneStart_FadesTheCoverOutAndShowsThePreparationWindowWithTheLevel) {
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Service<UI::Windows::WindowsManager>().links.loadingScreen->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Window(WindowType::PrepareToLevel).Alpha(), 1.0f);
    EXPECT_TRUE(Shown(WindowType::PrepareToLevel));
    EXPECT_FALSE(Shown(WindowType::Game));
    EXPECT_EQ(ActiveScene().FindByName("LevelText")->GetComponent<engine::Text>()->GetText(),
              "Level 1");
    EXPECT_EQ(States().CurrentState(), GameState::PrepareToBattle);
}

TEST_F(GameFlowTest, StartButton_PressedThroughInputStartsTheBattle) {
    const EventCounts& events = Count();
    RunSeconds(1.0);
    engine::ScriptedInput input(App().GetInput());
    // Goes through the pointer input, so the button must be reachable on screen and not covered by
    // another window.
    input.Tap(*ActiveScene().FindByName("StartButton")->GetComponent<engine::Button>());
    RunSeconds(0.5);
    EXPECT_EQ(States().CurrentState(), GameState::Battle);
    EXPECT_EQ(events.attackStarted, 1);
    EXPECT_TRUE(Shown(WindowType::Game));
    EXPECT_FALSE(Shown(WindowType::PrepareToLevel));
}

TEST_F(GameFlowTest, FinalStates_IgnoreLaterRequestsButBattleMayRepeat) {
    const EventCounts& events = Count();
    States().ChangeState(GameState::Battle);
    States().ChangeState(GameState::Battle);
    // Battle is no final state, so asking for it again raises the event again.
    EXPECT_EQ(events.attackStarted, 2);
    States().ChangeState(GameState::Victory);
    States().ChangeState(GameState::Victory);
    // After the victory neither a repeated victory nor a failure may raise an event or change the
    // state.
    States().ChangeState(GameState::Fail);
    EXPECT_EQ(events.victory, 1);
    EXPECT_EQ(events.fail, 0);
    EXPECT_EQ(States().CurrentState(), GameState::Victory);
}

TEST_F(GameFlowTest, ResultsWindow_OpensAfterTheDelayInRealTimeEvenWhilePaused) {
    RunSeconds(1.0);
    States().ChangeState(GameState::Fail);
    // The old window closes with the state change itself and does not wait for the results to
    // open.
    EXPECT_FALSE(Shown(WindowType::PrepareToLevel));
    App().GetTime().SetTimeScale(0.0f);
    const float delay = States().settings.failDelay;
    // Stops 0.1 short of the delay. The next step passes it by 0.1, all with game time standing
    // still.
    RunSeconds(delay - 0.1);
    EXPECT_FALSE(Shown(WindowType::Results));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(WindowType::Results));
    App().GetTime().SetTimeScale(1.0f);
    // With game time running again, the fade gets half a second to finish.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Window(WindowType::Results).Alpha(), 1.0f);
}

TEST_F(GameFlowTest, ImmediateSwapDuringADelayedOne_Wins) {
    auto& windows = Service<UI::Windows::WindowsManager>();
    windows.SwapWindow(WindowType::Results, 1.0f);
    windows.SwapWindow(WindowType::Game);
    // Runs past the one second of the first request, which would open the results now if the later
    // swap had not replaced it.
    RunSeconds(1.5);
    EXPECT_TRUE(Shown(WindowType::Game));
    EXPECT_FALSE(Shown(WindowType::Results));
    EXPECT_FLOAT_EQ(Window(WindowType::Game).Alpha(), 1.0f);

    // A delay of zero is still a delayed swap: it happens in the next frame, unlike the call
    // without a delay.
    windows.SwapWindow(WindowType::Results, 0.0f);
    EXPECT_FALSE(Shown(WindowType::Results));
    RunFrames(1);
    EXPECT_TRUE(Shown(WindowType::Results));
}

class LevelChoiceTest : public testing::TrainSceneFixture {};

TEST_F(LevelChoiceTest, SavedCount_PicksTheListEntryModuloItsLengthAndShowsItsPosition) {
    const size_t levels =
        authoring::LoadTrainContent(testing::TrainContentDirectory()).levelManager.levels.size();
    struct Case {
        int saved;
        int shown;
    };
    // The position is the saved count modulo the length, plus 1: a full round gives 1 again and
    // four more give 5, so the list must hold at least five levels. A negative count falls back to
    // the first level.
    const Case cases[] = {
        {0, 1}, {2, 3}, {static_cast<int>(levels), 1}, {static_cast<int>(levels) + 4, 5}, {-3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Settings().SetInt("Level", c.saved);
        LoadTrainScene();
        RunFrames(1);
        EXPECT_EQ(Service<Levels::LevelManager>().CurrentLevel(), c.shown);
        EXPECT_EQ(ActiveScene().FindByName("LevelText")->GetComponent<engine::Text>()->GetText(),
                  "Level " + std::to_string(c.shown));
    }
}

TEST_F(LevelChoiceTest, Victory_SavesTheNextCountAtOnceAndFailureKeepsIt) {
    Settings().SetInt("Level", 4);
    LoadTrainScene();
    Service<GameStateManager>().ChangeState(GameState::Fail);
    EXPECT_EQ(Settings().GetInt("Level"), 4);
    // The failure is final for that scene, so the victory needs a fresh one.
    LoadTrainScene();
    Service<GameStateManager>().ChangeState(GameState::Victory);
    EXPECT_EQ(Settings().GetInt("Level"), 5);
    // LevelNumber follows the saved count, 4 + 1 = 5, within the same scene and without a reload.
    EXPECT_EQ(Service<Levels::LevelManager>().LevelNumber(), 5);
}

TEST_F(LevelChoiceTest, FinalState_IgnoresEveryLaterRequestAndKeepsItsSavedCount) {
    struct Case {
        GameState final;
        GameState later;
        int saved;
    };
    const Case cases[] = {{GameState::Victory, GameState::Fail, 5},
                          {GameState::Fail, GameState::Victory, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.final));
        Settings().SetInt("Level", 4);
        LoadTrainScene();
        auto& states = Service<GameStateManager>();
        int ends = 0;
        states.Victory.Subscribe([&] { ++ends; });
        states.Fail.Subscribe([&] { ++ends; });
        // Asks for the other ending, the same ending again and a battle. Only the first request
        // may count, so one event is raised and the count is saved for that ending alone.
        for (GameState request : {c.final, c.later, c.final, GameState::Battle}) {
            states.ChangeState(request);
        }
        EXPECT_EQ(states.CurrentState(), c.final);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Settings().GetInt("Level"), c.saved);
    }
}

class WalletTest : public testing::TrainSceneFixture {};

TEST_F(WalletTest, EveryChange_RaisesOnceBeforeWritingOnce) {
    LoadTrainScene([](authoring::TrainContent& content) { content.wallet.moneyCount = 100.0f; });
    auto& wallet = Service<Money_Logic::MoneyWallet>();
    EXPECT_FLOAT_EQ(wallet.MoneyCount(), 100.0f);
    // Loading takes the starting balance from the content but does not write it.
    EXPECT_FALSE(Settings().HasKey("Money"));
    std::vector<std::pair<float, float>> heard;  // balance told, balance stored at that moment
    wallet.MoneyCountChanged.Subscribe(
        [&](float balance) { heard.emplace_back(balance, Settings().GetFloat("Money", -1.0f)); });
    wallet.Add(2.5f);
    wallet.Get(30);
    // At the first event nothing is stored yet. At the second the store still holds 102.5 while
    // 72.5 is announced, so each write follows its event.
    EXPECT_EQ(heard, (std::vector<std::pair<float, float>>{{102.5f, -1.0f}, {72.5f, 102.5f}}));
    EXPECT_FLOAT_EQ(Settings().GetFloat("Money"), 72.5f);

    // Loads without the edit, so the 72.5 has to come from the settings.
    LoadTrainScene();
    EXPECT_FLOAT_EQ(Service<Money_Logic::MoneyWallet>().MoneyCount(), 72.5f);
}

}  // namespace
}  // namespace Scripts
