/*
 * Plays the tutorial in the shipped scene and checks what a stored step shows, which buttons it
 * leaves usable and what is stored next. A test stores its turrets and step before the scene
 * loads, then compares Hint, Pointers and Usable with expected names around its presses. The
 * stored step is the state shared by the test and the game: it outlives Reload, which is how
 * quitting and retrying are played through.
 */
#include "ShopFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "train/Tutorial/TutorialManager.h"
#include "train/UI/Buttons/Shop_Buttons/BuyWeaponButton.h"
#include "train/UI/Tutorial/TutorialWindow.h"
#include "train/Weapons/SpeedUpLogic.h"

#include <string>
#include <vector>

namespace Scripts {
namespace {

using Game_States::GameState;
using Tutorial::TutorialManager;
using UI::Tutorial::TutorialWindow;

// Serves both as the request to store no step and as the default when reading, so a missing key
// can be told from a stored step.
constexpr int NotStored = -1;

// The shipped scene with a stored tutorial step, played through the pointer.
class TutorialTest : public testing::ShopFixture {
protected:
    // With `step` stored (none when NotStored), the balance, and a level of two short waves.
    void LoadAt(int step, float money = 1000.0f) {
        // The key is removed instead of being set to -1, so the game meets the same settings as on
        // a first launch.
        if (step == NotStored)
            Settings().DeleteKey(TutorialManager::TutorialProgressKey);
        else
            Settings().SetInt(TutorialManager::TutorialProgressKey, step);
        Load(money, [](authoring::TrainContent& content) {
            // The level is copied so that its other fields keep their shipped values while the
            // waves are replaced.
            auto level = std::make_shared<Levels::Level>(*content.levelManager.levels.front());
            level->zombiesWaves.clear();
            // Two waves are needed because a level with a single wave gives no announcement, and
            // the tap hint waits for one. The first wave takes 0.2 + 0.2 + 3 = 3.4 seconds, within
            // the 4 that UntilLastWave allows.
            for (int i = 0; i < 2; ++i) {
                auto wave = std::make_shared<Levels::Wave>();
                wave->subWaves = {SubWave(1, 0, 0, 0.2f, 0.2f)};
                wave->timeBetweenWaves = 3.0f;
                level->zombiesWaves.push_back(wave);
            }
            // This is the sole level in the list, so tests named after the second or third level
            // play the same waves and differ in the stored step and turrets.
            content.levelManager.levels = {level};
        });
    }
    int Stored() { return Settings().GetInt(TutorialManager::TutorialProgressKey, NotStored); }
    TutorialWindow& Window() { return Service<TutorialWindow>(); }

    bool Shown(engine::SceneObject* object) { return object->ActiveSelf(); }
    // A hidden box reads as an empty hint whatever text it still holds, so old text left in it
    // cannot confuse a test.
    std::string Hint() {
        return Shown(Window().links.tutorialTextObject) ? Window().links.tutorialText->GetText() : "";
    }
    // The names of the shown pointers.
    std::vector<std::string> Pointers() {
        std::vector<std::string> shown;
        const TutorialWindow::Links& links = Window().links;
        // The order here fixes the order of the names in the expected lists.
        for (engine::SceneObject* pointer : {links.weaponPointer, links.startWavePointer,
                                             links.upgradeButtonPointer, links.upgradeDamagePointer})
            if (Shown(pointer)) shown.push_back(pointer->Name());
        return shown;
    }
    // The names of the base buttons that take presses.
    std::vector<std::string> Usable() {
        // Lists four single buttons and then the upgrade buttons, seven in total, in the order the
        // expected lists use. Interactable does not tell whether a button can be seen: the upgrade
        // buttons count even while their menu is closed.
        const TutorialWindow::Links& links = Window().links;
        std::vector<engine::Button*> buttons{links.buyWeapon->links.button, links.startWave,
                                             links.upgradeButton, links.closeUpgradeButton};
        for (auto* upgrade : links.upgradeButtons) buttons.push_back(upgrade->links.button);
        std::vector<std::string> usable;
        for (engine::Button* button : buttons)
            if (button->Interactable()) usable.push_back(button->GetObject().Name());
        return usable;
    }
    using Names = std::vector<std::string>;

    void Fail() { States().ChangeState(GameState::Fail); }
    // The clock belongs to the application and not to the scene, so a pause left by the tap hint
    // has to be lifted here or it would carry over into the reloaded scene. The settings are left
    // alone, so the game resumes from the stored step.
    void Reload() {
        App().GetTime().SetTimeScale(1.0f);
        App().Scenes().ReloadActive();
        RunSeconds(1.0);
    }
    // Plays the battle until the last wave's announcement has come.
    void UntilLastWave() {
        // The loop also has to stop when the time scale drops to zero: the tap hint freezes game
        // time, so the 4 second limit would never be reached.
        const double until = App().GetTime().GameTime() + 4.0;
        while (App().GetTime().GameTime() < until && App().GetTime().TimeScale() > 0.0f) RunFrames(1);
    }
    void Tap(int count) {
        for (int i = 0; i < count; ++i) {
            // The taps are scripted one at a time with frames in between, so that they are counted
            // separately.
            engine::ScriptedInput input(App().GetInput());
            input.TapAt({540.0f, 300.0f});
            RunFrames(3);
        }
    }
    Weapons::SpeedUpLogic& SpeedUp() { return Service<Weapons::SpeedUpLogic>(); }
};

TEST_F(TutorialTest, FirstLaunch_StoresNothingUntilTheFirstTurretIsBought) {
    LoadAt(NotStored);
    EXPECT_EQ(Hint(), "Buy a turret!");
    EXPECT_EQ(Pointers(), Names{"WeaponPointer"});
    EXPECT_EQ(Usable(), Names{"BuyWeaponButton"});
    // The button is locked in this step, so the press must leave the state as it was.
    Press("StartButton");
    EXPECT_EQ(States().CurrentState(), GameState::PrepareToBattle);
    EXPECT_EQ(Stored(), NotStored);

    Reload();  // quitting before the purchase starts over
    EXPECT_EQ(Hint(), "Buy a turret!");
    Press("BuyWeaponButton");
    EXPECT_EQ(WeaponCount(), 1);
    EXPECT_EQ(Stored(), 1);
    // The start step's empty hint hides the box, and the lock hid the buy step's pointer.
    EXPECT_FALSE(Shown(Window().links.tutorialTextObject));
    EXPECT_EQ(Pointers(), Names{"StartWavePointer"});
    EXPECT_EQ(Usable(), Names{"StartButton"});
    Press("StartButton");
    EXPECT_EQ(States().CurrentState(), GameState::Battle);
    EXPECT_TRUE(Pointers().empty());
}

TEST_F(TutorialTest, FailedFirstLevel_KeepsItsStepAndTheRetryArmsTheTapHintAgain) {
    // A pair gives the slot and then the turret's level: here a level 0 turret in slot 0.
    StoreTurrets({{0, 0}});
    LoadAt(1);
    Press("StartButton");
    Fail();
    // Failing must not move the tutorial on; the step changes with a victory, as
    // TapHint_PausesGameTimeWhileRealTimeTapsCountAndExpire checks.
    EXPECT_EQ(Stored(), 1);

    Reload();
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(Pointers(), Names{"StartWavePointer"});
    EXPECT_EQ(Usable(), Names{"StartButton"});
    Press("StartButton");
    UntilLastWave();
    EXPECT_EQ(App().GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(Hint(), "Tap to increase attack speed of your turrets!");
}

TEST_F(TutorialTest, TapHint_PausesGameTimeWhileRealTimeTapsCountAndExpire) {
    StoreTurrets({{0, 0}});
    LoadAt(1);
    Press("StartButton");
    UntilLastWave();
    ASSERT_EQ(App().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(Usable().empty());
    EXPECT_TRUE(Pointers().empty());

    const double paused = App().GetTime().GameTime();
    Tap(5);  // half of the taps for full speed-up: not enough
    EXPECT_EQ(SpeedUp().TapsCount(), 5);
    // RunSeconds steps real time, so the tap effects run out although the game clock is stopped.
    RunSeconds(SpeedUp().EffectDuration() + 0.5);
    EXPECT_EQ(SpeedUp().TapsCount(), 0);  // each tap expired in real time
    EXPECT_EQ(App().GetTime().GameTime(), paused);
    EXPECT_EQ(App().GetTime().TimeScale(), 0.0f);

    // The earlier five taps have expired, so the count starts from zero again and the sixth tap is
    // the one that passes the half.
    Tap(6);
    EXPECT_EQ(App().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(Usable().size(), 7u);
    States().ChangeState(GameState::Victory);
    EXPECT_EQ(Stored(), 2);
}

TEST_F(TutorialTest, SecondLevel_ShowsNoTapHintAndItsVictorySavesTheThirdLevelsStep) {
    StoreTurrets({{0, 1}});
    LoadAt(4);
    EXPECT_EQ(Usable(), Names{"StartButton"});
    Press("StartButton");
    UntilLastWave();
    // No pause comes in this step, so UntilLastWave has used up its full 4 seconds; the extra
    // second leaves room for a late hint.
    RunSeconds(1.0);
    EXPECT_EQ(App().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Hint(), "");
    States().ChangeState(GameState::Victory);
    EXPECT_EQ(Stored(), 5);
}

TEST_F(TutorialTest, SecondLevel_BuysAnotherTurretThenMerges) {
    StoreTurrets({{0, 0}});
    LoadAt(2);
    EXPECT_EQ(Hint(), "Tap to buy another turret");
    EXPECT_EQ(Usable(), Names{"BuyWeaponButton"});
    Press("BuyWeaponButton");
    RunFrames(2);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(Hint(), "Merge your turrets to level them up!");
    // With the buttons locked, merging is the one way forward, and the pointer on the first slot
    // shows where to begin.
    EXPECT_TRUE(Usable().empty());
    EXPECT_TRUE(Shown(SlotAt(0).links.pointer));
}

TEST_F(TutorialTest, RestartAtTheMergeStep_ShowsItWithTheTwoSavedTurrets) {
    StoreTurrets({{0, 0}, {1, 0}});
    LoadAt(3);
    EXPECT_EQ(LevelAt(0), 0);
    EXPECT_EQ(LevelAt(1), 0);
    EXPECT_EQ(Hint(), "Merge your turrets to level them up!");
    EXPECT_TRUE(Usable().empty());
    EXPECT_TRUE(Pointers().empty());
    EXPECT_TRUE(Shown(SlotAt(0).links.pointer));

    // Dragging slot 0 onto slot 1 leaves the merged turret in slot 1, one level higher, and that
    // merge stores step 4.
    Drag(0, 1);
    EXPECT_EQ(LevelAt(1), 1);
    EXPECT_EQ(Stored(), 4);
    EXPECT_FALSE(Shown(SlotAt(0).links.pointer));
    EXPECT_EQ(Pointers(), Names{"StartWavePointer"});
}

TEST_F(TutorialTest, MergeStep_ABalanceChangeUnlocksTheBuyButton) {
    StoreTurrets({{0, 0}, {1, 0}});
    LoadAt(3, 0.0f);
    EXPECT_TRUE(Usable().empty());
    Wallet().Add(1000.0f);
    // The shop's buttons judge every balance themselves; the rest stay locked.
    EXPECT_EQ(Usable(), (Names{"BuyWeaponButton", "DamageUpgrade", "SpeedUpgrade", "IncomeUpgrade"}));
    // Unlocking the buttons by a balance change does not complete the step; merging is still what
    // is waited for.
    EXPECT_EQ(Stored(), 3);
}

TEST_F(TutorialTest, ThirdLevel_UpgradeMenuDamageCloseAndOneMoreTurret) {
    StoreTurrets({{0, 1}});
    LoadAt(5);
    EXPECT_EQ(Hint(), "Open upgrade menu");
    EXPECT_EQ(Pointers(), Names{"UpgradeButtonPointer"});
    EXPECT_EQ(Usable(), Names{"UpgradeButton"});
    Press("UpgradeButton");
    RunSeconds(0.5);
    // The stored step goes straight from 5 to 7 with the damage purchase. Someone who quits with
    // the menu open therefore starts again at opening it.
    EXPECT_EQ(Stored(), 5);  // opening the menu is not saved
    EXPECT_EQ(Hint(), "Tap to increase your turret's damage!");
    EXPECT_EQ(Pointers(), Names{"UpgradeDamagePointer"});
    EXPECT_EQ(Usable(), Names{"DamageUpgrade"});
    // The speed upgrade is locked here, so this press must neither buy anything nor advance the
    // step.
    Press("SpeedUpgrade");
    EXPECT_EQ(Stored(), 5);
    Press("DamageUpgrade");
    EXPECT_EQ(Stored(), 7);
    EXPECT_EQ(Hint(), "Tap elsewhere to close Upgrade menu");
    EXPECT_TRUE(Pointers().empty());
    // The purchase's own balance change let the damage button judge its next price.
    EXPECT_EQ(Usable(), (Names{"CloseUpgradeButton", "DamageUpgrade"}));
    Press("CloseUpgradeButton");
    RunSeconds(0.5);
    EXPECT_EQ(Stored(), 8);
    EXPECT_EQ(Hint(), "Buy even more turrets!");
    Press("BuyWeaponButton");
    EXPECT_EQ(Stored(), FinishedTutorial);
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(Usable().size(), 7u);
}

TEST_F(TutorialTest, Finished_ShowsNothingAndLocksNothing) {
    LoadAt(FinishedTutorial);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(Usable(), (Names{"BuyWeaponButton", "StartButton", "UpgradeButton",
                               "CloseUpgradeButton", "DamageUpgrade", "SpeedUpgrade",
                               "IncomeUpgrade"}));
    Press("BuyWeaponButton");
    Press("StartButton");
    EXPECT_EQ(States().CurrentState(), GameState::Battle);
    EXPECT_EQ(Stored(), FinishedTutorial);
}

TEST_F(TutorialTest, StoredStepOutsideTheSteps_IsAnErrorAndTheGameGoesOn) {
    // The capture has to exist before LoadAt, because the error comes up while the scene is
    // loading.
    engine::LogCapture log;
    LoadAt(42);
    EXPECT_TRUE(log.HasError("_tutorialState"));
    // Without a matching step no hint is shown and the start button stays usable, so a bad stored
    // value does not block play.
    EXPECT_EQ(Hint(), "");
    Press("StartButton");
    EXPECT_EQ(States().CurrentState(), GameState::Battle);
}

}  // namespace
}  // namespace Scripts
