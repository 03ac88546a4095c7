/*
 * Plays the shop through its real buttons and checks prices, upgrades, the wallet, the coins paid
 * for hits and what survives a restart. Stored settings and turrets are written before the scene
 * loads, because loading is when they take effect; content edits go in with the load. Presses and
 * drags then change the wallet, slots and levels, and the tests read the result from the objects,
 * the shown texts and, in places, the stored settings. The coin tests load a wave as well and hit
 * one of its zombies directly.
 */
#include "ShopFixture.h"

#include "engine/ui/Text.h"
#include "engine/util/Culture.h"
#include "train/Root/CoinsAnimation.h"
#include "train/Root/UpgradeNotif.h"
#include "train/UI/Buttons/Shop_Buttons/BuyWeaponButton.h"
#include "train/UI/Buttons/Shop_Buttons/UpgradeButton.h"
#include "train/UI/Displays/MoneyDisplay.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/Units/Zombie.h"
#include "train/Weapons/WeaponManager.h"

#include <string>
#include <vector>

namespace Scripts {
namespace {

using UI::Buttons::ButtonBuyState;
using UI::Buttons::Shop_Buttons::BuyWeaponButton;
using UI::Buttons::Shop_Buttons::UpgradeButton;
using UI::Displays::MoneyDisplay;

class ShopTest : public testing::ShopFixture {
protected:
    // The name must belong to an object that carries a T. The lookup is done anew on each call, so
    // it also finds the right object after a test has loaded the scene again.
    template <typename T>
    T& Button(const char* name) {
        return *ActiveScene().FindByName(name)->GetComponent<T>();
    }
    BuyWeaponButton& WeaponButton() { return Button<BuyWeaponButton>("BuyWeaponButton"); }
    UpgradeButton& Damage() { return Button<UpgradeButton>("DamageUpgrade"); }
    UI::Upgrade::UpgradeMenu& Menu() { return Service<UI::Upgrade::UpgradeMenu>(); }
    std::string PriceText(const UI::Buttons::BuyButton& button) {
        return button.links.priseText->GetText();
    }
    // Reads the child's own flag, so a look can be checked whether or not the panel around it is
    // open.
    bool Shown(const char* child, const UI::Buttons::BuyButton& button) {
        return button.GetTransform().Find(child)->Object().ActiveSelf();
    }
    // Every upgrade at price 1, 1 + 0.1 a step up to 2.
    static void CheapUpgrades(authoring::TrainContent& content) {
        for (authoring::UpgradeContent* upgrade :
             {&content.shop.damage, &content.shop.speed, &content.shop.income}) {
            upgrade->price.startPrice = 1;
            upgrade->price.baseAmount = 0;
            // The order is maximum, start value, step: from 1 to 2 in steps of 0.1 takes ten
            // purchases. With a base amount of 0 each of them costs 1.
            upgrade->upgrade = {2.0f, 1.0f, 0.1f};
        }
    }
};

TEST_F(ShopTest, WeaponPrice_FollowsTheExampleSequence) {
    Load();
    // The increase itself grows by 50 a level: 100, 150, 200, 250.
    const std::vector<std::int32_t> expected{100, 200, 350, 550, 800};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(WeaponButton().GetPrise(level), expected[static_cast<size_t>(level)]) << level;
    // By the same rule the price at level 100000 would be about 250 billion, far above the 32-bit
    // limit.
    EXPECT_EQ(WeaponButton().GetPrise(100000), 2147483647);  // stops instead of overflowing
}

TEST_F(ShopTest, MoneyEqualToThePrice_BuysAndTheNextPriceShows) {
    // Stored level 1 makes the price 200, exactly the balance loaded next, so this covers the edge
    // where money equals price.
    Settings().SetInt("WeaponPrice", 1);
    Load(200.0f);
    EXPECT_EQ(PriceText(WeaponButton()), "200");
    EXPECT_EQ(WeaponButton().ButtonState(), ButtonBuyState::BuyWithMoney);
    Press("BuyWeaponButton");
    EXPECT_EQ(Wallet().MoneyCount(), 0.0);
    EXPECT_EQ(WeaponButton().CurrentLevel(), 2);
    EXPECT_EQ(Settings().GetInt("WeaponPrice"), 2);
    EXPECT_EQ(PriceText(WeaponButton()), "350");
    EXPECT_EQ(LevelAt(0), 0);
    EXPECT_TRUE(SlotAt(0).GetWeaponFromSlot()->AppearFx()->ActiveSelf());
    // The balance is now 0 against a price of 350, which changes the state and locks the button.
    EXPECT_EQ(WeaponButton().ButtonState(), ButtonBuyState::BuyWithADs);
    EXPECT_FALSE(WeaponButton().links.button->Interactable());
    Press("BuyWeaponButton");  // not affordable: nothing happens
    EXPECT_EQ(WeaponCount(), 1);
}

TEST_F(ShopTest, Buying_FillsTheSlotsInArrayOrder) {
    // Pairs of slot and level. With slot 3 taken, three purchases have to fill 0, 1 and 2 around
    // it.
    StoreTurrets({{3, 0}});
    Load(100000.0f);
    for (int i = 0; i < 3; ++i) Press("BuyWeaponButton");
    for (int slot : {0, 1, 2, 3}) EXPECT_EQ(LevelAt(slot), 0) << slot;
    Drag(0, 5);  // frees slot 0 after 4 was left free
    // Slots 0 and 4 are both free now; the lower one has to win, even though 4 has been free for
    // longer.
    Press("BuyWeaponButton");
    EXPECT_EQ(LevelAt(0), 0);
    EXPECT_EQ(SlotAt(4).State(), Slot_Logic::SlotState::Empty);
}

TEST_F(ShopTest, AFullTrain_MakesAPurchaseDoNothingAndTakeNoMoney) {
    StoreTurrets({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    Load(1000.0f);
    EXPECT_FALSE(Service<Slot_Logic::SlotManager>().HasFreePlace());
    // The state follows the money alone, 1000 against a price of 100, so the purchase itself has
    // to refuse when no slot is free.
    EXPECT_EQ(WeaponButton().ButtonState(), ButtonBuyState::BuyWithMoney);  // looks affordable
    Press("BuyWeaponButton");
    EXPECT_EQ(Wallet().MoneyCount(), 1000.0);
    EXPECT_EQ(WeaponButton().CurrentLevel(), 0);
    EXPECT_EQ(WeaponCount(), 6);
}

TEST_F(ShopTest, AnUpgrade_ReachesItsMaximumAfterItsStepsAndRefusesMore) {
    Load(100.0f, CheapUpgrades);
    Press("UpgradeButton");  // opens the upgrade panel
    EXPECT_EQ(Damage().links.priseText->GetText(), "1");
    EXPECT_EQ(Damage().valueLinks.valueBefore->GetText(), "1");
    EXPECT_EQ(Damage().valueLinks.valueAfter->GetText(), "1.1");
    // Two presses more than the ten steps: the extra ones must neither raise the level nor take
    // money, which leaves 100 - 10 = 90.
    for (int i = 0; i < 12; ++i) Press("DamageUpgrade");
    EXPECT_EQ(Damage().CurrentLevel(), 10);
    EXPECT_EQ(Damage().ButtonState(), ButtonBuyState::MaxLevel);
    EXPECT_EQ(Wallet().MoneyCount(), 90.0);
    EXPECT_FLOAT_EQ(Menu().DamageCoefficient(), 2.0f);
    EXPECT_TRUE(Shown("MaxLook", Damage()));
    EXPECT_FALSE(Shown("BuyLook", Damage()));
    // At the maximum there is no next value to show, so it and the text beside it are hidden.
    EXPECT_FALSE(Damage().valueLinks.valueAfter->GetObject().ActiveSelf());
    EXPECT_FALSE(Damage().valueLinks.moreText->GetObject().ActiveSelf());
    EXPECT_EQ(Settings().GetInt("DamageUpgrade"), 10);
}

TEST_F(ShopTest, TheNextValue_IsHiddenWhenNotAffordableAtTheLastUpdate) {
    Load(1.0f, CheapUpgrades);
    EXPECT_TRUE(Damage().valueLinks.valueAfter->GetObject().ActiveSelf());
    Press("UpgradeButton");
    // Spends the only coin. The value moves on to 1.1, but with 0 left against a price of 1 the
    // next value disappears.
    Press("DamageUpgrade");
    EXPECT_EQ(Damage().valueLinks.valueBefore->GetText(), "1.1");
    EXPECT_FALSE(Damage().valueLinks.valueAfter->GetObject().ActiveSelf());
    EXPECT_EQ(Damage().ButtonState(), ButtonBuyState::BuyWithADs);
}

TEST_F(ShopTest, Coefficients_EnterDamageAndCooldownTruncated) {
    Settings().SetInt("DamageUpgrade", 1);
    Settings().SetInt("SpeedUpgrade", 2);
    StoreTurrets({{0, 0}});  // a pistol of damage 10 firing twice a second
    Load(0.0f, [](authoring::TrainContent& content) {
        // The stored levels give a damage factor of 1 + 1 x 0.15 = 1.15 and a speed factor of 1 +
        // 2 x 0.5 = 2.
        content.shop.damage.upgrade = {2.0f, 1.0f, 0.15f};
        content.shop.speed.upgrade = {3.0f, 1.0f, 0.5f};
    });
    Weapons::Weapon& pistol = *SlotAt(0).GetWeaponFromSlot();
    EXPECT_EQ(pistol.Damage(), 11);  // 1.15 x 10 = 11.5
    // Two shots a second is a cooldown of 0.5 s, and the speed factor divides it to 0.25 s. Unlike
    // damage it keeps its fraction.
    EXPECT_FLOAT_EQ(pistol.CoolDown(), 0.5f / 2.0f);
}

TEST_F(ShopTest, Badge_ShowsWhileAnUpgradeIsAffordable) {
    Load(100.0f);
    engine::SceneObject& badge = *Button<UpgradeNotif>("UpgradeButton").links.notifButton;
    RunSeconds(0.2);
    EXPECT_FALSE(badge.ActiveSelf());  // every price is 150 or more
    // Brings the balance to exactly 150, the lowest price. No frame runs before the check, so the
    // badge has to react to the change of money itself.
    Wallet().Add(50.0f);
    EXPECT_TRUE(badge.ActiveSelf());
    Press("UpgradeButton");
    Press("DamageUpgrade");  // 0 left, below every price
    EXPECT_EQ(Wallet().MoneyCount(), 0.0);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST_F(ShopTest, MoneyText_HasExclusiveBoundsInEveryCulture) {
    struct Case {
        float value;
        const char* english;
        const char* german;
    };
    // Each bound still belongs to the smaller unit: 10000 is written in full and 10001 as k, a
    // million stays in k and a billion in M. Shortened values carry one decimal with the culture's
    // separator.
    const Case cases[] = {{950.4f, "950", "950"},
                          {10000.0f, "10000", "10000"},
                          {10001.0f, "10.0k", "10,0k"},
                          {15500.0f, "15.5k", "15,5k"},
                          {1000000.0f, "1000.0k", "1000,0k"},
                          {2500000.0f, "2.5M", "2,5M"},
                          {1000000000.0f, "1000.0M", "1000,0M"},
                          {3200000000.0f, "3.2B", "3,2B"}};
    const engine::Culture english = engine::Culture::FromName("en-US");
    const engine::Culture german = engine::Culture::FromName("de-DE");
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyDisplay::MoneyText(c.value, english), c.english) << c.value;
        EXPECT_EQ(MoneyDisplay::MoneyText(c.value, german), c.german) << c.value;
    }
}

// Above 2^24 a float balance loses a price of 1; the saved exact balance does not.
TEST_F(ShopTest, Wallet_StaysExactFarAboveAFloatsWholeNumbers) {
    Settings().SetFloat("Money", 33554432.0f);  // as a build with the float balance left it
    // Load sets the content's balance to 0, so the amount seen below can only come from the stored
    // value.
    Load();
    EXPECT_EQ(Wallet().MoneyCount(), 33554432.0);
    // 33554432 is 2^25. Floats just below it lie 2 apart and those above it 4 apart, so neither
    // 33554431 nor 33554433 fits in one; these steps pass only if the balance is kept more
    // exactly.
    Wallet().Get(1);
    EXPECT_EQ(Wallet().MoneyCount(), 33554431.0);
    Wallet().Add(1.0f);
    Wallet().Add(1.0f);
    EXPECT_EQ(Wallet().MoneyCount(), 33554433.0);
    EXPECT_EQ(ActiveScene().FindByName("MoneyText")->GetComponent<engine::Text>()->GetText(),
              "33.6M");
    // The odd amount has to survive saving too, which the float setting alone could not manage.
    Load();
    EXPECT_EQ(Wallet().MoneyCount(), 33554433.0);
    // An older build that changed the float since wins over the stale exact value.
    Settings().SetFloat("Money", 500.0f);
    Load();
    EXPECT_EQ(Wallet().MoneyCount(), 500.0);
    // Text that is no number must not wipe the balance: the 500 in the float setting is used
    // instead.
    Settings().SetString("MoneyExact", "garbage");
    Load();
    EXPECT_EQ(Wallet().MoneyCount(), 500.0);
}

class CoinTest : public testing::ShopFixture {
protected:
    // Coins in flight are children of this object and leave it when they are done, so the child
    // count is the number still flying.
    int Coins() {
        return ActiveScene().FindByName("Coins")->GetTransform().ChildCount();
    }
    // A zombie of the wave, hit by the test: the manager pays its income.
    Units::Zombie& SpawnedZombie() {
        // Zombies come only once the battle runs, so the state changes first and frames are
        // stepped until one is alive. The loaded wave has to bring one within 600 frames, since
        // front() needs a list that is not empty.
        States().ChangeState(Game_States::GameState::Battle);
        for (int i = 0; i < 600 && Zombies().AliveZombies().empty(); ++i) RunFrames(1);
        return *Zombies().AliveZombies().front();
    }
};

TEST_F(CoinTest, EveryHit_PaysTruncatedIncomeAndFliesOneCoin) {
    Settings().SetInt("IncomeUpgrade", 1);
    // Uses LoadBattle because Load passes no waves of its own, and without a wave there is no
    // zombie to hit.
    LoadBattle({{SubWave(0, 0, 1)}}, [](authoring::TrainContent& content) {
        content.shop.income.upgrade = {3.0f, 1.0f, 0.5f};
    });
    Units::Zombie& zombie = SpawnedZombie();
    const double money = Wallet().MoneyCount();
    zombie.GetDamage(7);
    EXPECT_EQ(Wallet().MoneyCount(), money + 10.0);  // 1.5 x 7 = 10.5
    EXPECT_EQ(Coins(), 1);
    // A hit of 0 pays nothing yet still sends a coin.
    zombie.GetDamage(0);
    EXPECT_EQ(Coins(), 2);
    RunSeconds(1.2);  // rest and flight
    EXPECT_EQ(Coins(), 0);
}

// The coins of a burst of hits all go, and the coins of later hits fly from their start: in
// sight, first on the canvas, at their start scale.
TEST_F(CoinTest, AfterABurst_LaterCoinsFlyFromTheirStart) {
    LoadBattle({{SubWave(0, 0, 1)}});
    Units::Zombie& zombie = SpawnedZombie();
    // Hits of 0 build up a crowd of coins while leaving the zombie for the two hits that follow.
    for (int hit = 0; hit < 100; ++hit) zombie.GetDamage(0);
    RunSeconds(1.2);
    EXPECT_EQ(Coins(), 0);
    zombie.GetDamage(1);
    zombie.GetDamage(1);
    const engine::Transform& canvas = ActiveScene().FindByName("Coins")->GetTransform();
    // The burst is gone, so these two come from the later hits. The check also guards the GetChild
    // call below.
    ASSERT_EQ(canvas.ChildCount(), 2);
    const engine::Transform& newest = canvas.GetChild(0);
    EXPECT_TRUE(newest.Object().ActiveSelf());
    // No frame has run since the hits, so the coin must still have its untouched start scale.
    EXPECT_EQ(newest.LocalScale(), glm::vec3(CoinsAnimation::Settings{}.startScale));
    RunSeconds(1.2);
    EXPECT_EQ(canvas.ChildCount(), 0);
}

TEST_F(CoinTest, Disabled_FliesNoCoinButStillPays) {
    LoadBattle({{SubWave(0, 0, 1)}}, [](authoring::TrainContent& content) {
        content.shop.coins.isDisabled = true;
    });
    Units::Zombie& zombie = SpawnedZombie();
    const double money = Wallet().MoneyCount();
    zombie.GetDamage(7);
    // At income level 0 the factor is 1, so 7 damage pays 7.
    EXPECT_EQ(Wallet().MoneyCount(), money + 7.0);
    EXPECT_EQ(Coins(), 0);
}

// What a player did before a restart is all there after it.
TEST_F(ShopTest, Restart_RestoresTurretsPricesCoefficientsAndMoney) {
    Load(5000.0f);
    Press("BuyWeaponButton");
    Press("BuyWeaponButton");
    Press("BuyWeaponButton");
    // Three purchases put level 0 turrets in slots 0, 1 and 2. Dropping one on its equal merges
    // them: slot 1 rises to level 1 and slot 0 is empty.
    Drag(0, 1);
    Press("UpgradeButton");
    Press("DamageUpgrade");
    Press("IncomeUpgrade");
    // Kept as plain values, because the objects they come from belong to the scene that is about
    // to be replaced.
    const double money = Wallet().MoneyCount();
    const std::int32_t weaponPrice = WeaponButton().CurrentPrise();
    const float damage = Menu().DamageCoefficient();
    const float income = Menu().IncomeCoefficient();
    ASSERT_EQ(LevelAt(1), 1);
    ASSERT_EQ(LevelAt(2), 0);
    // Three turrets, then one damage and one income upgrade: 1000 spent, 4000 left. Asserted
    // first, so the restart is compared with a known state.
    ASSERT_EQ(money, 5000.0 - 100 - 200 - 350 - 150 - 200);

    LoadTrainScene();
    RunSeconds(0.5);
    EXPECT_EQ(SlotAt(0).State(), Slot_Logic::SlotState::Empty);
    EXPECT_EQ(LevelAt(1), 1);
    EXPECT_EQ(LevelAt(2), 0);
    EXPECT_EQ(WeaponCount(), 2);
    EXPECT_EQ(WeaponButton().CurrentPrise(), weaponPrice);
    EXPECT_FLOAT_EQ(Menu().DamageCoefficient(), damage);
    EXPECT_FLOAT_EQ(Menu().IncomeCoefficient(), income);
    // Speed was never bought, so its factor must come back as the plain 1 and not pick up another
    // upgrade's level.
    EXPECT_FLOAT_EQ(Menu().AltSpeedCoefficient(), 1.0f);
    EXPECT_EQ(Wallet().MoneyCount(), money);
    // Three purchases were made, so the fourth price of the sequence shows; merging turrets does
    // not lower it.
    EXPECT_EQ(PriceText(WeaponButton()), "550");
}

}  // namespace
}  // namespace Scripts
