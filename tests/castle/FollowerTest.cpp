/*
 * Plays the road up to the castle and then checks how followers behave on its numbered stand
 * positions: which index each one claims, how it answers to being carried by the pointer, how two
 * merge and where spawned ones go. FollowersOnTheWay supplies the level, and each test calls
 * ReachCastle before it reads an index. CellOf turns a claimed index into a world point, and Carry
 * lays out a pointer path between such points and plays it. Tests then run frames until the
 * followers have walked to their places.
 */
#include "CastleSceneFixture.h"

#include "castle/CastleController.h"

namespace castle {
namespace {

using authoring::RoadGroup;

// A short road with followers straight in the hero's way, and hammer followers near the castle.
void FollowersOnTheWay(authoring::CastleContent& content) {
    // The arena is filled in first, so that the assignment to groups at the end has the last word
    // on level 0.
    testing::ShortArena(content);
    RoadGroup ahead;
    ahead.markers = {{-0.6f, 0.0f, 3.0f}, {0.6f, 0.0f, 6.0f}};
    RoadGroup more;
    more.controller = RoadGroup::Controller::LevelTwo;
    more.markers = {{-0.6f, 0.0f, 9.0f}, {0.6f, 0.0f, 11.0f}};
    RoadGroup hammers;
    hammers.controller = RoadGroup::Controller::LevelTwo;
    hammers.follower = authoring::FollowerKind::Hammer;
    hammers.markers = {{-5.0f, 0.0f, 13.0f}, {5.0f, 0.0f, 13.0f}};
    content.levels[0].groups = {ahead, more, hammers};
}

class FollowerTest : public testing::CastleSceneFixture {
protected:
    std::vector<Melee2Controller*> Plain() {
        std::vector<Melee2Controller*> plain;
        for (Melee2Controller* follower : Followers())
            if (!follower->IsHammer()) plain.push_back(follower);
        return plain;
    }
    // The follower must already hold an index that the controller has a position for, because the
    // result of Position is dereferenced directly.
    glm::vec3 CellOf(const Melee2Controller& follower) {
        return Find<CastleController>()
            .Position(follower.CurrentPositionMoveTo())
            ->GetTransform()
            .Position();
    }
    // Carries a follower from where it stands to a ground point and lets go there.
    void Carry(const Melee2Controller& follower, const std::vector<glm::vec3>& through) {
        // The same offset goes on the press and on each move, so the pointer's path keeps the
        // shape of the path the follower is meant to take.
        const glm::vec3 nearer{0.0f, 0.0f, 1.16f};
        Pointer().PressAt(ScreenPoint(follower.GetTransform().Position() + nearer));
        glm::vec3 from = follower.GetTransform().Position();
        for (const glm::vec3& to : through) {
            // Counting starts at 1 because the pointer is already at the start of the leg, and i =
            // 30 lands exactly on its end. A leg of 3 units gives steps of 0.1.
            for (int i = 1; i <= 30; ++i)
                Pointer().MoveTo(ScreenPoint(from + (to - from) * (i / 30.0f) + nearer));
            from = to;
        }
        // No frame is run between the press and this release, so all screen points are worked out
        // from where follower and camera stood at the start.
        Pointer().Release();
        PlayPointer();
    }
};

TEST_F(FollowerTest, StandPositions_AreClaimedInOrderAndHammersTakeTheirOwnIndex) {
    LoadCastleScene(FollowersOnTheWay);
    ReachCastle();
    std::vector<int> plain;
    for (const Melee2Controller* follower : Followers()) {
        if (follower->IsHammer()) {
            // Both hammers are expected at this one index, apart from the run of indices that the
            // four plain markers fill.
            EXPECT_EQ(follower->CurrentPositionMoveTo(), 18);
            EXPECT_FLOAT_EQ(follower->GetTransform().LocalScale().x, 1.5f);
            EXPECT_TRUE(follower->Hammer->ActiveSelf());
        } else {
            plain.push_back(follower->CurrentPositionMoveTo());
        }
    }
    // Sorted because the order in which Followers lists them need not be the order in which they
    // claimed their positions.
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 3, 4}));
    for (Melee2Controller* follower : Plain())
        EXPECT_LT(glm::distance(follower->GetTransform().Position(), CellOf(*follower)), 0.18f);
    EXPECT_LT(glm::distance(Hero().GetTransform().Position(),
                            Find<CastleController>().Position(0)->GetTransform().Position()),
              1.8f);
}

TEST_F(FollowerTest, FollowerDroppedOnItsOwnCell_WalksBackToIt) {
    LoadCastleScene(FollowersOnTheWay);
    ReachCastle();
    Melee2Controller& follower = *Plain().front();
    const glm::vec3 home = CellOf(follower);
    // Out over the yard in front of the grid and back.
    Carry(follower, {home + glm::vec3(0.0f, 0.0f, -3.2f), home});
    // An assertion rather than an expectation, since the next line dereferences the pointer.
    ASSERT_NE(follower.SavedNew(), nullptr);
    EXPECT_EQ(follower.SavedNew()->GetTransform().Position(), home);
    // Letting go only sets the goal; the follower still has to walk, so its own position is given
    // up to five seconds to come within 0.18 of the cell.
    ASSERT_TRUE(RunUntil(
        [&] { return glm::distance(follower.GetTransform().Position(), home) < 0.18f; }, 5.0));
    EXPECT_FALSE(follower.TakeItUp());
}

TEST_F(FollowerTest, FollowerDroppedOnAFreeCell_WalksThereAndStays) {
    LoadCastleScene(FollowersOnTheWay);
    ReachCastle();
    Melee2Controller& follower = *Plain().front();
    const glm::vec3 cell = Find<CastleController>().Position(12)->GetTransform().Position();
    Carry(follower, {cell});
    ASSERT_TRUE(RunUntil(
        [&] { return glm::distance(follower.GetTransform().Position(), cell) < 0.18f; }, 6.0));
    // Another second after the arrival tells a follower that stays from one that merely passes
    // through the cell.
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(follower.GetTransform().Position(), cell), 0.18f);
}

TEST_F(FollowerTest, MergingTwoNormalFollowers_LeavesOneAtOneAndAHalfWithItsHammerShown) {
    LoadCastleScene(FollowersOnTheWay);
    ReachCastle();
    std::vector<Melee2Controller*> plain = Plain();
    ASSERT_GE(plain.size(), 2u);
    // Both pools are read before the merge, so the checks at the end measure the change and don't
    // depend on how many followers reached the castle.
    const float total = Flags().TotalPlayers;
    const float current = Flags().CurrentHealthPlayers;
    // Stand positions 1 and 2 are neighbours in the front row.
    Melee2Controller* carried = nullptr;
    Melee2Controller* kept = nullptr;
    for (Melee2Controller* follower : plain) {
        if (follower->CurrentPositionMoveTo() == 1) carried = follower;
        if (follower->CurrentPositionMoveTo() == 2) kept = follower;
    }
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(kept, nullptr);
    // The handle is taken while the follower still exists. After the merge the raw pointer may
    // dangle, so only the handle is asked whether it is gone.
    engine::Handle<Melee2Controller> gone(carried);
    Carry(*carried, {kept->GetTransform().Position()});
    RunFrames(2);
    EXPECT_FALSE(gone);
    EXPECT_FLOAT_EQ(kept->GetTransform().LocalScale().x, 1.5f);
    EXPECT_TRUE(kept->Hammer->ActiveSelf());
    // The survivor has 100 health, not the sum of the two, which is why both pools drop by 100. It
    // also shows its hammer without counting as a hammer follower.
    EXPECT_EQ(kept->CurrentHealth(), 100);
    EXPECT_FALSE(kept->IsHammer());
    EXPECT_FLOAT_EQ(Flags().TotalPlayers, total - 100.0f);
    EXPECT_FLOAT_EQ(Flags().CurrentHealthPlayers, current - 100.0f);
}

TEST_F(FollowerTest, SpawnButtons_AddFollowersThatWalkToTheNextFreePositions) {
    LoadCastleScene(FollowersOnTheWay);
    ReachCastle();
    const float total = Flags().TotalPlayers;
    // Read before the taps, as the new followers claim positions from here on. If it is 5, the two
    // claims must be 5 and 6.
    const int next = Find<CastleController>().CurrentFreePos();
    Tap("SpawnNormalButton");
    Tap("SpawnWeaponButton");
    ASSERT_TRUE(RunUntil([this] { return FollowersStand(); }, 10.0));
    std::vector<int> claimed;
    for (const Melee2Controller* follower : Followers()) {
        // Hammers are left out by kind, because their index 18 could pass the comparison with next
        // as well.
        if (follower->CurrentPositionMoveTo() >= next && !follower->IsHammer())
            claimed.push_back(follower->CurrentPositionMoveTo());
        // The weapon button is tapped second, so its follower must hold the second of the two new
        // positions.
        if (follower->CurrentPositionMoveTo() == next + 1) {
            EXPECT_TRUE(follower->IsWeapon());
        }
    }
    std::sort(claimed.begin(), claimed.end());
    EXPECT_EQ(claimed, (std::vector<int>{next, next + 1}));
    EXPECT_FLOAT_EQ(Flags().TotalPlayers, total);
}

}  // namespace
}  // namespace castle
