/*
 * Plays whole battles of the shipped scene, once with turrets and once without, and checks the end
 * state, the dead zombies, the train's health and the moment the results window appears. Each test
 * subscribes to the end event before it presses start, then steps frame by frame until the state
 * leaves Battle. Only from there does it time the delay before the window.
 */
#include "TrainSceneFixture.h"

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Train/Train.h"
#include "train/UI/Windows/WindowsManager.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"

#include <algorithm>

namespace Scripts {
namespace {

using Game_States::GameState;
using Game_States::GameStateManager;
using UI::Windows::WindowType;
using Units::ZombieType;

// Whole battles of the shipped scene, started with the start button.
class BattleTest : public testing::TrainSceneFixture {
protected:
    void StartBattle() {
        RunSeconds(1.0);
        engine::ScriptedInput input(App().GetInput());
        input.Tap(*ActiveScene().FindByName("StartButton")->GetComponent<engine::Button>());
        RunFrames(3);
        ASSERT_EQ(Service<GameStateManager>().CurrentState(), GameState::Battle);
    }
    // Plays until the level has ended, at most `seconds`.
    void PlayToTheEnd(double seconds) {
        // The state is checked before every frame, so play stops right after the frame that ended
        // the battle; running on would use up part of the delay the tests measure next. A battle
        // that never ends stops at the limit, 7200 frames for 120 seconds.
        for (double t = 0;
             t < seconds && Service<GameStateManager>().CurrentState() == GameState::Battle;
             t += FrameSeconds)
            RunFrames(1);
    }
    bool Shown(WindowType type) {
        // The enum value is the index into links.windows, so the two must keep the same order.
        engine::UiGroup& window =
            *Service<UI::Windows::WindowsManager>().links.windows[static_cast<size_t>(type)];
        return window.Interactable() && window.BlocksPointer();
    }
    int DeadOf(ZombieType kind) {
        const auto& dead = Service<Units::ZombieManager>().DeadZombies();
        // DeadZombies lists kinds, with one entry for each death, so equal entries are counted.
        return static_cast<int>(std::count(dead.begin(), dead.end(), kind));
    }
};

TEST_F(BattleTest, LevelOne_WithItsTurrets_IsWonAndEveryZombieDied) {
    StoreTurrets();
    LoadTrainScene();
    int victories = 0;
    Service<GameStateManager>().Victory.Subscribe([&] { ++victories; });
    StartBattle();
    PlayToTheEnd(120.0);
    auto& zombies = Service<Units::ZombieManager>();
    EXPECT_EQ(Service<GameStateManager>().CurrentState(), GameState::Victory);
    EXPECT_EQ(victories, 1);
    // The shipped first level has eight usual zombies and no others; an edit to that level changes
    // these numbers.
    EXPECT_EQ(DeadOf(ZombieType::Usual), 8);
    EXPECT_EQ(DeadOf(ZombieType::Fast), 0);
    EXPECT_EQ(DeadOf(ZombieType::Big), 0);
    EXPECT_TRUE(zombies.AliveZombies().empty());
    EXPECT_FLOAT_EQ(zombies.LostHp(), zombies.WholeHpSum());
    EXPECT_GT(Service<Train::Train>().CurrentHealth(), 0.0f);

    const float delay = Service<GameStateManager>().settings.victoryDelay;
    // Checks 0.1 seconds before the delay ends and 0.1 after it, six frames of tolerance on either
    // side.
    RunSeconds(delay - 0.1);
    EXPECT_FALSE(Shown(WindowType::Results));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(WindowType::Results));
}

TEST_F(BattleTest, NoTurrets_TheTrainIsOverrunAndFailsOnce) {
    LoadTrainScene();
    int fails = 0;
    Service<GameStateManager>().Fail.Subscribe([&] { ++fails; });
    StartBattle();
    PlayToTheEnd(120.0);
    EXPECT_EQ(Service<GameStateManager>().CurrentState(), GameState::Fail);
    EXPECT_FLOAT_EQ(Service<Train::Train>().CurrentHealth(), 0.0f);
    EXPECT_EQ(fails, 1);
    for (ZombieType kind : {ZombieType::Usual, ZombieType::Fast, ZombieType::Big})
        EXPECT_EQ(DeadOf(kind), 0);

    const float delay = Service<GameStateManager>().settings.failDelay;
    RunSeconds(delay - 0.1);
    EXPECT_FALSE(Shown(WindowType::Results));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(WindowType::Results));
    // The boarders climb onto the roof and stay there.
    RunSeconds(3.0);
    const float roof = Service<Train::Train>().ClimbingHeight()->Position().y;
    for (Units::Zombie* zombie : Service<Units::ZombieManager>().AliveZombies()) {
        // Zombies that are not in the Victory state may stand elsewhere, so only those that are
        // get compared with the roof.
        if (zombie->CurrentState() != Units::UnitState::Victory) continue;
        EXPECT_NEAR(zombie->GetTransform().Position().y, roof, 1e-3f);
    }
    // Counted again after the extra seconds, because the zombies still aboard must not raise Fail
    // a second time.
    EXPECT_EQ(fails, 1);
}

}  // namespace
}  // namespace Scripts
