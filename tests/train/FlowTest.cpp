/*
 * Plays the loaded scene from the menu through the battle to the results window and checks what
 * the player sees and earns. A test loads a scene with edited content, moves it on with button
 * presses, taps, state requests and simulated seconds, and then reads texts, sliders, cameras,
 * particles, wallet and saved settings. Stored settings and platform services are put in place
 * before the load. Objects are looked up by name when needed, since a restart replaces the scene
 * and the references into it.
 */
#include "ShopFixture.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "train/CameraManager/CameraManager.h"
#include "train/Levels/LevelManager.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/UI/Buttons/MultiplyButton.h"
#include "train/UI/Displays/DistanceDisplay.h"
#include "train/UI/Displays/MultiplierBar.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/Weapons/SpeedUpLogic.h"
#include "train/Weapons/Weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Scripts {
namespace {

using Game_States::GameState;
using UI::Buttons::MultiplyButton;
using UI::Displays::MultiplierBar;

// The shipped scene with the zones 1, 2, 3, 5, 2, 1 on the results window.
class FlowTest : public testing::ShopFixture {
protected:
    void LoadFlow(float money = 0.0f, const Edit& edit = {}) {
        // The default zones are set before the caller's edit runs, so an edit can still replace
        // them.
        Load(money, [&](authoring::TrainContent& content) {
            content.flow.multipliers = {1.0f, 2.0f, 3.0f, 5.0f, 2.0f, 1.0f};
            if (edit) edit(content);
        });
    }
    // A level of one long wave, so that the last wave starts half a second into the battle and
    // lasts; the battle is started with the start button.
    void LoadLastWave(const Edit& edit = {}) {
        LoadBattle({{SubWave(40, 0, 0, 1.0f, 2.0f)}}, edit);
        RunSeconds(1.0);
        Press("StartButton");
        RunSeconds(1.0);
    }
    // Sends the taps one after another with two frames after each. Twelve taps take 24 frames, and
    // the tests rely on the first still counting when the last arrives.
    void Tap(int count) {
        for (int i = 0; i < count; ++i) {
            engine::ScriptedInput input(App().GetInput());
            input.TapAt({540.0f, 300.0f});
            RunFrames(2);
        }
    }
    // Ends the level now: a victory request, or a failure through the train's death.
    void EndLevel(bool win) {
        if (win) {
            States().ChangeState(GameState::Victory);
        } else {
            Service<Train::Train>().Die();
        }
    }

    // Dereferences the lookup unchecked, so the named object must be visible to FindByName and
    // carry a T.
    template <typename T>
    T& Find(const char* name) {
        return *ActiveScene().FindByName(name)->GetComponent<T>();
    }
    // Hidden objects are found through their parent only.
    bool Shown(const char* parent, const char* child) {
        return ActiveScene().FindByName(parent)->GetTransform().Find(child)->Object().ActiveSelf();
    }
    std::string TextOf(const char* name) { return Find<engine::Text>(name).GetText(); }
    std::string Label(const char* buttonName) {
        return ActiveScene().FindByName(buttonName)->GetTransform().Find("Label")->Object()
            .GetComponent<engine::Text>()->GetText();
    }
    MultiplierBar& Bar() { return Find<MultiplierBar>("MultiplierBar"); }
    MultiplyButton& Multiply() { return Find<MultiplyButton>("MultiplyButton"); }
    // Places the pointer at a value from 0 to 1. It is stopped first, or its swing would carry it
    // away from that value. No frame runs here, so checks that follow directly need the bar and
    // the button to react to the slider at once.
    void PointAt(float value) {
        Bar().StopPointer();
        Bar().links.slider->SetValue(value);
    }
    Weapons::SpeedUpLogic& SpeedUp() { return Service<Weapons::SpeedUpLogic>(); }
};

TEST_F(FlowTest, MultiplierBar_ZoneUnderThePointerByEqualShares) {
    LoadFlow();
    struct Row {
        float value;
        int zone;
        float multiplier;
    };
    // Six zones split the range into sixths: 0.5 * 6 = 3 starts zone 3, while 0.49 * 6 = 2.94 is
    // still zone 2. At 1.0 the product is 6, one past the end, and the last zone, 5, must be used.
    for (const Row row : {Row{0.5f, 3, 5.0f}, Row{0.49f, 2, 3.0f}, Row{1.0f, 5, 1.0f},
                          Row{0.0f, 0, 1.0f}}) {
        PointAt(row.value);
        EXPECT_EQ(Bar().CurrentIndex(), row.zone) << row.value;
        EXPECT_EQ(Bar().GetMultiplayer(), row.multiplier) << row.value;
    }
    EXPECT_EQ(MultiplierBar::ZoneLabel(1.5f), "1.5x");
    EXPECT_EQ(Bar().links.multipliers[3].text->GetText(), "5x");
}

TEST_F(FlowTest, MultiplyButton_ShowsTheTruncatedAmountAndPaysTheBonusOnce) {
    struct Row {
        std::vector<float> zones;
        int reward;
        std::string shown;
        double bonus;
    };
    // The pointer rests in the first zone when the reward is set and then enters the second.
    const std::vector<Row> rows = {
        {{1.0f, 3.0f}, 150, "450", 300.0},
        {{1.0f, 1.5f}, 7, "10", 3.0},
        {{2.0f, 1.0f}, 150, "150", 0.0},
    };
    // A fresh scene per row gives a button that has not been pressed yet, together with that row's
    // zones.
    for (const Row& row : rows) {
        LoadFlow(1000.0f, [&](authoring::TrainContent& content) {
            content.flow.multipliers = row.zones;
        });
        EndLevel(true);
        RunSeconds(4.0);  // the victory delay and the results window's fade
        PointAt(0.0f);
        Multiply().SetReward(row.reward);
        PointAt(0.9f);
        // The amount is cut and not rounded: 7 * 1.5 = 10.5 shows 10. The press then pays the
        // shown amount less the reward, 10 - 7 = 3, and a factor of 1 pays nothing.
        EXPECT_EQ(Label("MultiplyButton"), row.shown) << row.reward;
        const double before = Wallet().MoneyCount();
        Press("MultiplyButton");
        // The second press must leave the wallet alone, or the measured difference would be twice
        // the bonus.
        Press("MultiplyButton");
        EXPECT_DOUBLE_EQ(Wallet().MoneyCount() - before, row.bonus) << row.reward;
        EXPECT_TRUE(Shown("ResultsWindow", "MultiplyEffect"));
    }
}

TEST_F(FlowTest, MultiplyButton_AmountChangesOnlyWhenThePointerEntersAnotherZone) {
    LoadFlow();
    EndLevel(true);
    PointAt(0.4f);  // zone 2
    Multiply().SetReward(7);
    // The zone under the pointer is worth 3, but setting the reward shows it unmultiplied, so 21
    // does not appear here.
    EXPECT_EQ(Label("MultiplyButton"), "7");
    PointAt(0.45f);
    EXPECT_EQ(Label("MultiplyButton"), "7");
    // 0.45 * 6 = 2.7 stayed in zone 2, whereas 0.55 * 6 = 3.3 enters zone 3 and the label becomes
    // 7 * 5 = 35.
    PointAt(0.55f);  // zone 3, value 5
    EXPECT_EQ(Label("MultiplyButton"), "35");
}

TEST_F(FlowTest, MultiplyButton_ReloadsTheSceneAfterTheDelayAndTheLoadingFade) {
    LoadFlow(0.0f, [](authoring::TrainContent& content) {
        content.flow.multiplyButton.restartDelay = 0.5f;
    });
    EndLevel(true);
    RunSeconds(4.0);
    Press("MultiplyButton");
    // The delay of 0.5 has run out by now, but the fade of the loading screen still holds back the
    // reload, so the old button is there with its pressed state.
    RunSeconds(1.0);
    EXPECT_TRUE(Multiply().WasPressed()) << "not reloaded yet";
    EXPECT_GT(Find<engine::UiGroup>("LoadingScreen").Alpha(), 0.3f);
    RunSeconds(0.5);
    // Multiply() searches by name again, so this asks the button of the new scene. A reference
    // kept from before the reload would point into the old one.
    EXPECT_FALSE(Multiply().WasPressed()) << "a new scene";
    EXPECT_EQ(States().CurrentState(), GameState::PrepareToBattle);
    // The victory raised the saved count from 0 to 1, and the reload keeps it.
    EXPECT_EQ(Settings().GetInt(Levels::LevelManager::SaveKey, 0), 1);
}

TEST_F(FlowTest, Results_AfterAFailureShowTheRewardEarnedAndStillOfferTheMultiplier) {
    LoadBattle({{SubWave(3, 0, 0)}}, [](authoring::TrainContent& content) {
        content.flow.multipliers = {1.0f, 2.0f, 3.0f, 5.0f, 2.0f, 1.0f};
    });
    StartBattle();
    RunSeconds(0.2);
    ASSERT_FALSE(Zombies().AliveZombies().empty());
    // Some health has to be lost before the failure, otherwise the reward would be 0 and the
    // amounts below would prove nothing.
    Zombies().AliveZombies().front()->GetDamage(13);
    ASSERT_GT(Zombies().LostHp(), 0.0f);
    const float reward = Zombies().LostHp() * Service<UI::Upgrade::UpgradeMenu>().IncomeCoefficient();
    EndLevel(false);
    RunFrames(1);
    EXPECT_FALSE(Shown("ResultsWindow", "WinResults"));
    EXPECT_TRUE(Shown("ResultsWindow", "LoseResults"));
    // The cast drops the fraction, so the texts and the payment below share one whole number.
    const std::string money = std::to_string(static_cast<int>(reward));
    EXPECT_EQ(TextOf("RewardText"), money);
    EXPECT_EQ(Label("RestartButton"), "Get only" + money);
    const float pointer = Bar().links.slider->Value();
    RunSeconds(0.3);
    EXPECT_NE(Bar().links.slider->Value(), pointer) << "the pointer swings after a failure too";
    // Lets the results window open and become interactable before the button is pressed.
    RunSeconds(3.0);
    EXPECT_TRUE(Find<engine::UiGroup>("ResultsWindow").Interactable());
    const double before = Wallet().MoneyCount();
    PointAt(0.55f);
    Press("MultiplyButton");
    // The pointer is in the zone worth 5. The press pays the bonus on top of the reward, so 5 - 1
    // = 4 times the whole reward is added.
    EXPECT_DOUBLE_EQ(Wallet().MoneyCount() - before, 4.0 * static_cast<int>(reward));
}

TEST_F(FlowTest, RestartButton_ReloadsAtOnceIntoTheSameLevelAfterAFailure) {
    LoadFlow();
    EndLevel(false);
    RunSeconds(3.0);
    Press("RestartButton");
    // A failed battle does not leave its final state, so finding the preparation state means that
    // the scene was loaded again.
    EXPECT_EQ(States().CurrentState(), GameState::PrepareToBattle) << "a new scene";
    EXPECT_EQ(Settings().GetInt(Levels::LevelManager::SaveKey, 0), 0);
}

TEST(DistanceDisplayTest, MetresUpToAKilometreThenKilometresWithOneDecimal) {
    struct Row {
        float metres;
        const char* text;
    };
    // The unit is chosen from the unrounded distance: 999.6 stays in metres and rounds to 1000m,
    // while 1000.4 is over the limit and becomes 1.0km. 1050 lies halfway between 1.0 and 1.1 and
    // must round up.
    for (const Row row : {Row{0.0f, "0m"}, Row{1000.0f, "1000m"}, Row{1000.4f, "1.0km"},
                          Row{2345.0f, "2.3km"}, Row{999.6f, "1000m"}, Row{12.4f, "12m"},
                          Row{1050.0f, "1.1km"}}) {
        EXPECT_EQ(UI::Displays::DistanceDisplay::DistanceText(row.metres), row.text) << row.metres;
    }
}

TEST_F(FlowTest, HpDisplay_ShowsCurrentOverFullHealthAndTheBar) {
    // A health with a fraction shows that the text keeps its decimal. After 150 damage 37.5 is
    // left, and 37.5 / 187.5 = 0.2 on the bar.
    LoadFlow(0.0f, [](authoring::TrainContent& content) { content.train.health = 187.5f; });
    EXPECT_EQ(TextOf("HpText"), "187.5/187.5");
    Service<Train::Train>().GetDamage(150);
    EXPECT_EQ(TextOf("HpText"), "37.5/187.5");
    EXPECT_FLOAT_EQ(Find<engine::Slider>("HpBar").Value(), 0.2f);
}

TEST_F(FlowTest, LevelTexts_ShowTheListPositionAlsoAfterTheListWraps) {
    // The length is read from the same content the scene uses, so the wrap cases follow the list
    // when levels are added or removed.
    const int listLength =
        static_cast<int>(authoring::LoadTrainContent(testing::TrainContentDirectory())
                             .levelManager.levels.size());
    struct Row {
        int won;
        const char* current;
        const char* next;
        const char* title;
    };
    for (const Row row : {Row{0, "1", "2", "Level 1"}, Row{listLength, "1", "2", "Level 1"},
                          Row{listLength + 1, "2", "3", "Level 2"}}) {
        // Stored before the load, because the level is chosen from this count when the scene
        // starts.
        Settings().SetInt(Levels::LevelManager::SaveKey, row.won);
        LoadFlow();
        EXPECT_EQ(TextOf("CurrentLevelText"), row.current) << row.won;
        EXPECT_EQ(TextOf("NextLevelText"), row.next) << row.won;
        EXPECT_EQ(TextOf("LevelText"), row.title) << row.won;
    }
}

TEST_F(FlowTest, ProgressDisplay_ShowsTheDistanceOnlyInBattleAndMarksTheLastWave) {
    LoadBattle({{SubWave(2, 0, 0)}, {SubWave(2, 0, 0)}});
    RunSeconds(1.0);
    EXPECT_LT(Find<engine::UiGroup>("DistanceText").Alpha(), 0.01f);
    Press("StartButton");
    RunSeconds(1.0);
    EXPECT_GT(Find<engine::UiGroup>("DistanceText").Alpha(), 0.99f);
    // The distance must already have grown after one second of battle, so the text is live and not
    // just faded in.
    EXPECT_NE(TextOf("Distance"), "0m");
    const float marker = Find<engine::UiRect>("BossPointer").AnchoredPosition().x;
    EXPECT_FLOAT_EQ(marker, 12.0f + 640.0f * 0.5f);  // half of the health is before the last wave
}

TEST_F(FlowTest, SpeedUp_PowerAndCooldownFactorFollowTheCountingTaps) {
    LoadLastWave();
    ASSERT_TRUE(SpeedUp().IsEnabled());
    EXPECT_TRUE(Shown("GameWindow", "TapNotification"));
    struct Row {
        int taps;
        float power;
        float coolDown;
    };
    int counted = 0;
    // Each tap adds a tenth of the power up to 1, and the cooldown factor is 1 plus the power: 6
    // taps give 0.6 and 1.6, while 12 stop at 1.0 and 2.0.
    for (const Row row : {Row{5, 0.5f, 1.5f}, Row{6, 0.6f, 1.6f}, Row{10, 1.0f, 2.0f},
                          Row{12, 1.0f, 2.0f}}) {
        // Rows hold running totals, so just the difference is tapped: 5, then 1, then 4, then 2.
        Tap(row.taps - counted);
        counted = row.taps;
        EXPECT_EQ(SpeedUp().TapsCount(), row.taps);
        EXPECT_FLOAT_EQ(SpeedUp().EffectPower(), row.power) << row.taps;
        EXPECT_FLOAT_EQ(SpeedUp().CoolDownSpeedUp(), row.coolDown) << row.taps;
    }
}

TEST_F(FlowTest, SpeedUp_ATapCountsForThreeSecondsOfRealTimeAlsoWhenPaused) {
    LoadLastWave();
    // Stopping game time leaves real time as the only clock that can let the tap expire.
    App().GetTime().SetTimeScale(0.0f);
    Tap(1);
    EXPECT_EQ(SpeedUp().TapsCount(), 1);
    RunSeconds(2.8);
    EXPECT_EQ(SpeedUp().TapsCount(), 1);
    // That makes 3.1 seconds since the tap, just past its three, after 2.8 were still too few.
    RunSeconds(0.3);
    EXPECT_EQ(SpeedUp().TapsCount(), 0);
}

TEST_F(FlowTest, SpeedUp_TapsBeforeTheLastWaveChangeNothingAndPlayNoHaptic) {
    auto services = engine::PlatformServices::Headless({});
    services.haptics = std::make_unique<engine::RecordingHaptics>();
    auto& haptics = static_cast<engine::RecordingHaptics&>(*services.haptics);
    App().SetPlatformServices(std::move(services));
    // The second wave keeps the first from being the last, so the taps below come too early to
    // count.
    LoadBattle({{SubWave(3, 0, 0, 1.0f, 20.0f)}, {SubWave(3, 0, 0)}});
    RunSeconds(1.0);
    Press("StartButton");
    RunSeconds(1.0);
    // The start button may have played something itself, so the taps are measured against this
    // number and not against zero.
    const size_t played = haptics.Played().size();
    Tap(4);
    EXPECT_EQ(SpeedUp().TapsCount(), 0);
    EXPECT_FALSE(Shown("GameWindow", "TapNotification"));
    EXPECT_EQ(haptics.Played().size(), played);
}

TEST_F(FlowTest, SpeedUp_AfterTheEndTapsAreIgnoredAndTheCountFallsBackToZero) {
    LoadLastWave();
    Tap(4);
    int heard = 0;
    // Subscribed after the four taps, so what is heard comes from later changes alone.
    SpeedUp().OnTapCountChanged.Subscribe([&heard] { ++heard; });
    EndLevel(false);
    Tap(3);
    // The three taps after the failure are dropped, but the four from before it stay until their
    // time is up.
    EXPECT_EQ(SpeedUp().TapsCount(), 4);
    RunSeconds(3.0);
    EXPECT_EQ(SpeedUp().TapsCount(), 0);
    // The taps run out one by one, so going from 4 to 0 raises the event four times.
    EXPECT_EQ(heard, 4);
}

TEST_F(FlowTest, SpeedUp_TrainAndZombiesRunFasterWithTheTaps) {
    LoadLastWave([](authoring::TrainContent& content) {
        content.train.gameSpeed = 5.0f;
        content.train.speedUp = 2.0f;
    });
    auto& zombieGroup = *Zombies().GetComponent<Train::ChunkMovement>();
    EXPECT_FLOAT_EQ(Service<Train::Train>().TrainSpeed(), 5.0f);
    Tap(5);
    // Half power gives half of the extra speed: the factor goes from 1 towards 2 and reaches 1.5,
    // and 5 * 1.5 = 7.5. The zombies must match the train.
    EXPECT_FLOAT_EQ(Service<Train::Train>().TrainSpeed(), 7.5f);
    EXPECT_FLOAT_EQ(zombieGroup.MovementSpeed(), 7.5f);
    // Twelve taps in total, two more than full power needs, so the speed stops at 5 * 2 = 10.
    Tap(7);
    EXPECT_FLOAT_EQ(Service<Train::Train>().TrainSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(zombieGroup.MovementSpeed(), 10.0f);
}

TEST_F(FlowTest, SpeedUp_DividesTheTurretCooldownWithTheUpgrade) {
    // The turret is stored before loading so that the scene has a weapon for the search below to
    // find.
    StoreTurrets({{0, 0}});
    LoadLastWave([](authoring::TrainContent& content) {
        content.battle.turrets[0].base.attackSpeedPerSecond = 2.0f;
        content.shop.speed.upgrade.startUpgrade = 1.5f;
    });
    Weapons::Weapon& turret = *ActiveScene().FindAll<Weapons::Weapon>().front();
    // Two shots per second give 0.5 seconds, and the upgrade divides that by 1.5 to 0.3333.
    EXPECT_NEAR(turret.CoolDown(), 0.5f / 1.5f, 1e-6f);
    Tap(10);
    // Full power divides by a further 2: 0.3333 / 2 = 0.1667. Three more taps change nothing.
    EXPECT_NEAR(turret.CoolDown(), 0.1667f, 1e-4f);
    Tap(3);
    EXPECT_NEAR(turret.CoolDown(), 0.1667f, 1e-4f);
    const auto& gun = *turret.links.gunRenderer->MaterialInstance();
    EXPECT_FLOAT_EQ(gun.GetColor(engine::Material::EmissionColorProperty).r, 1.0f);
    // Longer than the three seconds a tap counts, so both the glow and the shorter cooldown must
    // be gone.
    RunSeconds(3.5);
    EXPECT_TRUE(gun.GetColor(engine::Material::EmissionColorProperty) ==
                engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(turret.CoolDown(), 0.5f / 1.5f, 1e-6f);
}

TEST_F(FlowTest, Cameras_TheAttackCameraTakesThePriorityWhenTheBattleStarts) {
    LoadFlow();
    auto& menu = Find<engine::VirtualCamera>("MenuCamera");
    auto& attack = Find<engine::VirtualCamera>("AttackCamera");
    EXPECT_GT(menu.Priority(), attack.Priority());
    Press("StartButton");
    // The camera that loses its turn is set to 0 and not merely placed below the other one.
    EXPECT_EQ(menu.Priority(), 0);
    EXPECT_EQ(attack.Priority(), CameraManager::CameraManager::LivePriority);
    EXPECT_EQ(Find<CameraManager::CameraManager>("CameraManager").CurrentCameraType(),
              CameraManager::CameraType::Attack);
}

TEST_F(FlowTest, SpeedLines_EmitMoreWithTheTaps) {
    LoadLastWave([](authoring::TrainContent& content) {
        content.flow.speedLineEmission = 10.0f;
        content.flow.speedLines.maxMultiplier = 1.7f;
    });
    auto& lines = Find<engine::ParticleSystem>("SpeedLines");
    EXPECT_TRUE(lines.IsPlaying());
    Tap(5);
    // The factor grows from 1 to 1.7 with the power: 10 * (1 + 0.7 * 0.5) = 13.5 for five taps and
    // 10 * 1.7 = 17 for ten.
    EXPECT_FLOAT_EQ(lines.EmissionRateFactor(), 13.5f);
    Tap(5);
    EXPECT_FLOAT_EQ(lines.EmissionRateFactor(), 17.0f);
}

TEST_F(FlowTest, SpeedLines_OffWhilePreparingKeptAfterVictoryStoppedAfterFailure) {
    for (const bool win : {true, false}) {
        LoadFlow();
        // Looked up in each round, since LoadFlow has just replaced the scene of the round before.
        auto& lines = Find<engine::ParticleSystem>("SpeedLines");
        EXPECT_FALSE(lines.IsPlaying());
        Press("StartButton");
        EXPECT_TRUE(lines.IsPlaying());
        EndLevel(win);
        RunFrames(2);
        EXPECT_EQ(lines.IsPlaying(), win) << (win ? "victory" : "failure");
    }
}

}  // namespace
}  // namespace Scripts
