/*
 * Plays battles in the loaded scene with hand-built waves and checks what the zombie manager makes
 * of them: spawning, hit point totals, the nearest-zombie search, victory and failure, money and
 * the displays. A test hands its waves to LoadBattle, calls StartBattle when it needs zombies from
 * those waves, and then moves simulated time on with RunSeconds or RunFrames. Some of the search
 * tests place zombies by hand instead, so that distances and list order are known. Event counters
 * are subscribed after loading and before the step that should raise the event, because they see
 * nothing that happened earlier.
 */
#include "BattleFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/UI/Displays/ZombieTable.h"

#include <cmath>
#include <stdexcept>

namespace Scripts {
namespace {

using Game_States::GameState;
using Units::Zombie;
using Units::ZombieType;

class ZombieManagerTest : public testing::BattleFixture {
protected:
    // Living and dead are added together, so a kill between two checks does not lower the number
    // of zombies created.
    int Created() {
        return static_cast<int>(Zombies().AliveZombies().size() + Zombies().DeadZombies().size());
    }
    // The banner is reached through its parent window's transform, which also works while the
    // banner itself is switched off, as it is for much of the battle.
    engine::SceneObject& Banner() {
        return ActiveScene().FindByName("GameWindow")->GetTransform().Find("WaveMessage")->Object();
    }
    const Levels::ZombieCount& Panel(const char* name) {
        return ActiveScene().FindByName(name)->GetComponent<UI::Displays::ZombieTable>()->Shown();
    }
};

// The empty sub-wave creates nothing, but its 2 s wait still passes: no zombie at 1.9 s, one at
// 2.1 s. The remaining three follow 0.25 s apart, at about 2.25, 2.5 and 2.75 s, so the whole
// sub-wave is there at the last check, 3.1 s after the start.
TEST_F(ZombieManagerTest, SubWaves_CreateExactlyTheirKindsAndAnEmptyOneStillCostsItsWait) {
    LoadBattle({{SubWave(0, 0, 0, 0.5f, 2.0f), SubWave(3, 1, 0, 0.25f, 1.0f)}});
    StartBattle();
    RunSeconds(1.9);
    EXPECT_EQ(Created(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Created(), 1);
    RunSeconds(1.0);
    EXPECT_EQ(Count(ZombieType::Usual), 3);
    EXPECT_EQ(Count(ZombieType::Fast), 1);
    EXPECT_EQ(Count(ZombieType::Big), 0);
}

TEST_F(ZombieManagerTest, Totals_SumTheFirstUsualTemplateAndStopBeforeTheLastWave) {
    struct Case {
        std::vector<std::vector<Levels::SubWave>> waves;
        float whole;
        float toLastWave;
        int left;
    };
    // usual 30 and 40 hit points (the first counts for every usual one), fast 20, big 120
    const Case cases[] = {
        {{{SubWave(2, 1, 1)}}, 60 + 20 + 120, 0, 4},
        {{{SubWave(1, 0, 0), SubWave(0, 2, 0)}, {SubWave(0, 0, 1)}}, 30 + 40 + 120, 70, 4},
        {{{SubWave(1, 0, 0)}, {SubWave(1, 0, 0)}, {SubWave(0, 0, 0)}}, 60, 60, 2},
    };
    // In the second case the waves before the last hold 30 + 2 * 20 = 70 hit points and the last
    // adds 120, which makes 190. A single wave has nothing before it, so its sum to the last wave
    // is 0. In the third case the last wave is empty and both sums are 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        LoadBattle(c.waves, [](authoring::TrainContent& content) {
            // The second usual template is made to differ from the first, so a total that used it
            // would show: counting one of the two usual zombies of the first case at 40 would give
            // 210 instead of 200.
            content.battle.usualZombies[1].base.health = 40;
        });
        EXPECT_FLOAT_EQ(Zombies().WholeHpSum(), c.whole);
        EXPECT_FLOAT_EQ(Zombies().HpToLastWave(), c.toLastWave);
        EXPECT_EQ(Zombies().ZombiesLeft(), c.left);
    }
}

// An empty field is not enough for a victory: both zombies of the first wave are dead while the
// zombie of the last wave has yet to appear. The level is won within the Die call of that third
// zombie, with no further frame needed.
TEST_F(ZombieManagerTest, Victory_OnlyWhenEveryCountedZombieDiedAndNoneLives) {
    LoadBattle({{SubWave(2, 0, 0, 0.1f, 1.0f)}, {SubWave(1, 0, 0)}});
    int victories = 0;
    States().Victory.Subscribe([&] { ++victories; });
    StartBattle();
    RunSeconds(0.3);
    ASSERT_EQ(Zombies().AliveZombies().size(), 2u);
    while (!Zombies().AliveZombies().empty()) Zombies().AliveZombies().front()->Die();
    // The loop above ends because Die takes the zombie out of the living list at once, which puts
    // another at the front.
    EXPECT_EQ(victories, 0);  // the last wave is still to come
    RunSeconds(8.0);
    ASSERT_EQ(Zombies().AliveZombies().size(), 1u);
    Zombies().AliveZombies().front()->Die();
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(States().CurrentState(), GameState::Victory);
    EXPECT_EQ(Zombies().DeadZombies().size(), 3u);
}

// With one zombie a second from the start, three exist at 2.5 s (created at about 0, 1 and 2 s).
// The other three of the six must never come, although 10 more seconds pass.
TEST_F(ZombieManagerTest, Failure_StopsTheWavesEvenInTheMiddleOfASubWave) {
    LoadBattle({{SubWave(6, 0, 0, 1.0f, 1.0f)}});
    StartBattle();
    RunSeconds(2.5);
    ASSERT_EQ(Created(), 3);
    States().ChangeState(GameState::Fail);
    RunSeconds(10.0);
    EXPECT_EQ(Created(), 3);
}

TEST_F(ZombieManagerTest, NearestZombie_FirstOfEqualsAndNoneWithoutZombies) {
    LoadBattle();
    RunFrames(1);
    engine::Transform& from = ActiveScene().CreateObject("From").GetTransform();
    from.SetPosition({0, 1.2f, 100});
    EXPECT_EQ(Zombies().GetNearestZombie(from), nullptr);
    // The far zombie is first in the list, so being first does not help it while others are
    // closer. The other two mirror each other around the searching point and are equally far from
    // it.
    Zombie& far = PlaceZombie({0, 0, 130});
    Zombie& left = PlaceZombie({-5, 0, 100});
    Zombie& right = PlaceZombie({5, 0, 100});
    EXPECT_EQ(Zombies().GetNearestZombie(from), &left);
    // Only the list order changes here, not a position, so the new answer shows that the tie is
    // settled by place in the list.
    std::swap(Zombies().AliveZombies()[1], Zombies().AliveZombies()[2]);
    EXPECT_EQ(Zombies().GetNearestZombie(from), &right);
    far.GetTransform().SetPosition({0, 0, 101});
    EXPECT_EQ(Zombies().GetNearestZombie(from), &far);
    // CountTypes is the number of kinds and not a kind, so asking for its template must throw
    // instead of reading past the last one.
    EXPECT_THROW(Zombies().GetTargetZombie(ZombieType::CountTypes), std::out_of_range);
}

// The search takes the list four at a time: the first of two equals wins wherever the two stand.
TEST_F(ZombieManagerTest, NearestZombie_FirstOfEqualsAnywhereInALongList) {
    LoadBattle();
    RunFrames(1);
    engine::Transform& from = ActiveScene().CreateObject("From").GetTransform();
    from.SetPosition({0, 1.2f, 100});
    // Each waiting zombie gets its own distance, 130, 131 and so on along z, so the only tie in
    // the list is the one a pair sets up.
    const auto far = [](size_t i) { return glm::vec3(0, 0, 130.0f + static_cast<float>(i)); };
    std::vector<Zombie*> zombies;
    for (size_t i = 0; i < 11; ++i) zombies.push_back(&PlaceZombie(far(i)));
    // With eleven zombies the groups of four are 0-3, 4-7 and a rest of 8-10. The pairs cover a
    // tie within one group (0 and 1), at the same place in two groups (0 and 4), across a border
    // (3 and 4) and inside the rest (8 and 10). The last pair is given in reverse, hence the
    // std::min below.
    const std::pair<size_t, size_t> pairs[] = {{0, 1}, {0, 4}, {1, 5}, {3, 4},
                                               {2, 9}, {8, 10}, {6, 7}, {7, 3}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(::testing::Message() << first << " and " << second);
        zombies[first]->GetTransform().SetPosition({-5, 0, 100});
        zombies[second]->GetTransform().SetPosition({5, 0, 100});
        EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[std::min(first, second)]);
        zombies[first]->GetTransform().SetPosition(far(first));
        zombies[second]->GetTransform().SetPosition(far(second));
    }
    // With all of them back in their waiting places, number 0 at z = 130 is the nearest again, so
    // no position from the pairs lingers in the search.
    EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[0]);
}

// A zombie that dies is dropped from what the search keeps, and the others keep their places.
TEST_F(ZombieManagerTest, NearestZombie_OfTheLivingAfterDeaths) {
    LoadBattle({{SubWave(6, 0, 0, 0.0f)}});
    StartBattle();
    while (Zombies().AliveZombies().size() < 6) RunFrames(1);
    engine::Transform& from = ActiveScene().CreateObject("From").GetTransform();
    from.SetPosition({0, 1.2f, 100});
    // This must be a copy: the living list shrinks with each death, while the indices below keep
    // meaning the original six.
    const std::vector<Zombie*> zombies = Zombies().AliveZombies();
    const float across[] = {0, 10, 40, 5, 50, 60};  // far apart beside the spawn spread
    for (size_t i = 0; i < zombies.size(); ++i)
        zombies[i]->GetTransform().SetPosition({across[i], 0, 130});
    EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[0]);
    zombies[0]->GetDamage(1000000);
    zombies[2]->GetDamage(1000000);
    ASSERT_EQ(Zombies().AliveZombies().size(), 4u);
    // Numbers 1, 3, 4 and 5 are left, at 10, 5, 50 and 60 across, so number 3 is the nearest.
    EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[3]);
    // Moving survivors that stood behind the dead ones in the list shows that a new position is
    // still matched to the right zombie.
    zombies[5]->GetTransform().SetPosition({0, 0, 110});
    EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[5]);
    zombies[4]->GetTransform().SetPosition({0, 0, 105});
    EXPECT_EQ(Zombies().GetNearestZombie(from), zombies[4]);
}

// Squares of distances that differ can have one rounded root: the distances are equal then, and
// the earlier zombie is the nearest, also for a search that keeps what it read before.
TEST_F(ZombieManagerTest, NearestZombie_ComparesDistancesNotTheirSquares) {
    LoadBattle();
    RunFrames(1);
    engine::Transform& from = ActiveScene().CreateObject("From").GetTransform();
    from.SetPosition({0.0f, 0.3f, 0.7f});
    Zombie& first = PlaceZombie({3, 0, 4}, ZombieType::Fast);
    Zombie& second = PlaceZombie({-3, 0, 4}, ZombieType::Fast);
    const auto squared = [&](const Zombie& zombie) {
        const glm::vec3 offset = zombie.ShootPoint().Position() - from.Position();
        return glm::dot(offset, offset);
    };
    // Nudges the second zombie from the mirror image of the first until the two squares differ
    // and their roots do not.
    float x = -3.0f;
    // Each round moves the second zombie by the smallest step a float allows. Should 100 rounds
    // not find such a pair, the two assertions after the loop stop the test.
    for (int i = 0; i < 100; ++i) {
        second.GetTransform().SetPosition({x, 0, 4});
        const float a = squared(first), b = squared(second);
        if (a != b && std::sqrt(a) == std::sqrt(b)) break;
        x = std::nextafter(x, -4.0f);
    }
    const float a = squared(first), b = squared(second);
    ASSERT_NE(a, b);
    ASSERT_EQ(std::sqrt(a), std::sqrt(b));
    // The earlier zombie must have the larger square. A search that compared squares would then
    // choose the later one and fail the check.
    if (b > a) std::swap(Zombies().AliveZombies()[0], Zombies().AliveZombies()[1]);
    Zombie* const earlier = Zombies().AliveZombies()[0];
    EXPECT_EQ(Zombies().GetNearestZombie(from), earlier);
    // The repeated call, with nothing moved in between, covers an answer taken from values that
    // were kept.
    EXPECT_EQ(Zombies().GetNearestZombie(from), earlier);
    // The nearer one once it has moved, read afresh.
    Zombie* const later = Zombies().AliveZombies()[1];
    later->GetTransform().SetPosition({0, 0, 1});
    EXPECT_EQ(Zombies().GetNearestZombie(from), later);
    // Another zombie in its place is read.
    Zombies().AliveZombies().pop_back();
    EXPECT_EQ(Zombies().GetNearestZombie(from), earlier);
    // The new zombie takes the list place that pop_back freed, so values kept for that place
    // belong to another zombie and must not be used.
    Zombie& next = PlaceZombie({0, 0, 2});
    EXPECT_EQ(Zombies().GetNearestZombie(from), &next);
}

// Zombies of no hit points: the level's share of them would be 0 / 0. The bar stays empty, the
// marker stays on it, nothing is refused, and the level is won when they die.
TEST_F(ZombieManagerTest, LevelOfZombiesWithoutHitPoints_FillsNoBarAndIsWon) {
    engine::LogCapture log;
    LoadBattle({{SubWave(2, 0, 0, 0.1f)}}, [](authoring::TrainContent& content) {
        for (auto& usual : content.battle.usualZombies) usual.base.health = 0;
    });
    StartBattle();
    RunSeconds(0.5);
    ASSERT_EQ(Zombies().AliveZombies().size(), 2u);
    EXPECT_EQ(Zombies().WholeHpSum(), 0.0f);
    // A hit of 0 is enough to kill a zombie with no hit points. The loop runs over a copy because
    // the deaths change the living list.
    for (Zombie* zombie : std::vector<Zombie*>(Zombies().AliveZombies())) zombie->GetDamage(0);
    RunSeconds(1.0);
    EXPECT_EQ(States().CurrentState(), GameState::Victory);
    EXPECT_EQ(Zombies().Progress(), 0.0f);
    const auto* bar = ActiveScene().FindByName("ProgressBar")->GetComponent<engine::Slider>();
    EXPECT_EQ(bar->Value(), 0.0f);
    const engine::SceneObject* marker = ActiveScene().FindByName("BossPointer");
    ASSERT_NE(marker, nullptr);
    // A NaN from 0 / 0 would reach the marker's position through the progress, and isfinite
    // catches it.
    EXPECT_TRUE(std::isfinite(marker->GetComponent<engine::UiRect>()->AnchoredPosition().x));
    EXPECT_FALSE(log.HasError()) << log.Lines().front().text;
}

// The zombie has 30 hit points, so the hits of 12 and 100 take 12 and 18. The loss, the progress
// of 30 / 30 and the pay all follow the points really taken, not the size of the hit.
TEST_F(ZombieManagerTest, Hits_AddToTheLostHitPointsAndPayOnePerPoint) {
    LoadBattle({{SubWave(1, 0, 0)}});
    StartBattle();
    RunFrames(2);
    ASSERT_EQ(Zombies().AliveZombies().size(), 1u);
    auto& wallet = Service<Money_Logic::MoneyWallet>();
    const float money = wallet.MoneyCount();
    int changes = 0;
    Zombies().OnHpChanged.Subscribe([&] { ++changes; });
    Zombie& zombie = *Zombies().AliveZombies().front();
    zombie.GetDamage(12);
    zombie.GetDamage(100);
    EXPECT_FLOAT_EQ(Zombies().LostHp(), 30.0f);
    EXPECT_FLOAT_EQ(Zombies().Progress(), 1.0f);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(wallet.MoneyCount(), money + 30.0f);
}

// Two tables start from the same counts: LevelZombieTable keeps those of the level, while
// ZombieTable falls with each death. A kind whose count is 0 has its entry hidden, from the start
// for the big ones and after the death of the only fast one.
TEST_F(ZombieManagerTest, Panels_ShowTheLevelsZombiesAndCountTheBattlesDownPerKind) {
    LoadBattle({{SubWave(2, 1, 0, 0.1f)}});
    RunFrames(1);
    EXPECT_EQ(Panel("LevelZombieTable").UsualZombieCount(), 2);
    EXPECT_EQ(Panel("ZombieTable").FastZombieCount(), 1);
    engine::Transform& panel = ActiveScene().FindByName("ZombieTable")->GetTransform();
    EXPECT_FALSE(panel.Find("BigCount")->Object().ActiveSelf());
    EXPECT_TRUE(panel.Find("FastCount")->Object().ActiveSelf());
    EXPECT_EQ(panel.Find("FastCount/Count")->Object().GetComponent<engine::Text>()->GetText(), "1");
    StartBattle();
    RunSeconds(0.5);
    for (Zombie* zombie : std::vector<Zombie*>(Zombies().AliveZombies()))
        if (zombie->GetZombieType() == ZombieType::Fast) zombie->Die();
    EXPECT_EQ(Panel("ZombieTable").FastZombieCount(), 0);
    EXPECT_FALSE(panel.Find("FastCount")->Object().ActiveSelf());
    EXPECT_EQ(Panel("ZombieTable").UsualZombieCount(), 2);
    EXPECT_EQ(Panel("LevelZombieTable").FastZombieCount(), 1);
}

// The banner is due at 6.5 - 2 = 4.5 s, so it is off at 4.4 s and on at 4.6 s. It stays on past
// the end of wave one, still showing at 6.9 s, and goes away by 7.2 s together with the single
// last-wave event.
TEST_F(ZombieManagerTest, WaveBanner_ShowsBeforeTheLastWaveUntilItBegan) {
    // Wave one ends 0.5 + 2 + 4 seconds after the start; the banner shows 2 seconds before.
    LoadBattle({{SubWave(1, 0, 0, 0.5f, 2.0f)}, {SubWave(1, 0, 0)}});
    engine::SceneObject& banner = Banner();
    int lastWave = 0;
    Zombies().LastWaveStarted.Subscribe([&] { ++lastWave; });
    StartBattle();
    EXPECT_FALSE(banner.ActiveSelf());
    RunSeconds(4.4);
    EXPECT_FALSE(banner.ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(banner.ActiveSelf());
    RunSeconds(2.3);
    EXPECT_TRUE(banner.ActiveSelf());
    EXPECT_EQ(lastWave, 0);
    RunSeconds(0.3);
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_EQ(lastWave, 1);
}

// The only wave is also the last, so its start is announced within 0.6 s, but no earlier wave
// exists at whose end a banner could be shown.
TEST_F(ZombieManagerTest, OneWaveLevel_HasNoBannerButStillAnnouncesItsLastWave) {
    LoadBattle({{SubWave(1, 0, 0)}});
    int huge = 0, last = 0;
    Zombies().HugeWaveMessage.Subscribe([&] { ++huge; });
    Zombies().LastWaveStarted.Subscribe([&] { ++last; });
    StartBattle();
    RunSeconds(0.6);
    EXPECT_EQ(last, 1);
    RunSeconds(10.0);
    EXPECT_EQ(huge, 0);
    EXPECT_FALSE(Banner().ActiveSelf());
}

}  // namespace
}  // namespace Scripts
