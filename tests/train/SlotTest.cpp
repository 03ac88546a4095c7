/*
 * Drags turrets between slots with a simulated pointer and checks the outcome in the slots, the
 * pad colours, the saved levels and the train's health. Starting turrets are stored before Load,
 * which rebuilds the slots from them. A drag is split into press, move and release where a test
 * needs to look at the state in between. A drop can move, merge, swap or put back the turret,
 * depending on what the target slot holds.
 */
#include "ShopFixture.h"

#include "train/Train/Train.h"
#include "train/Weapons/WeaponManager.h"

namespace Scripts {
namespace {

using Slot_Logic::Slot;
using Slot_Logic::SlotState;
using Weapons::WeaponState;

class SlotTest : public testing::ShopFixture {
protected:
    int MaxLevel() { return Service<Weapons::WeaponManager>().MaxWeaponLevel(); }
    int Merges() { return _merges; }
    // Subscribes to the DragManager of the scene loaded at this moment, so call it after each
    // Load. The counter restarts at 0.
    void CountMerges() {
        _merges = 0;
        Drags().OnMerge.Subscribe([this] { ++_merges; });
    }
    std::int32_t Stored(int slot) {
        // The default of -7 tells a key that was never written from a stored -1, which marks an
        // empty slot.
        return Settings().GetInt("weaponLevel" + std::to_string(slot), -7);
    }

private:
    int _merges = 0;
};

TEST_F(SlotTest, EqualLevelsBelowTheMaximum_MergeIntoOneOfTheNextLevel) {
    StoreTurrets({{0, 2}, {1, 2}});
    Load();
    CountMerges();
    // Two turrets of level 2 become one of level 3 in the target slot; the source slot is saved as
    // empty, so a reload cannot bring the old turret back.
    Drag(0, 1);
    EXPECT_EQ(LevelAt(1), 3);
    EXPECT_EQ(SlotAt(0).State(), SlotState::Empty);
    EXPECT_EQ(Stored(0), Slot::NoSlotLevel);
    EXPECT_EQ(Stored(1), 3);
    EXPECT_EQ(Merges(), 1);
    EXPECT_EQ(WeaponCount(), 1);
    EXPECT_TRUE(SlotAt(1).GetWeaponFromSlot()->AppearFx()->ActiveSelf());
    EXPECT_EQ(Drags().CurrentDragState(), Input_Logic::DragState::Empty);
}

// A drop on another turret that cannot merge swaps the two; neither raises OnMerge.
TEST_F(SlotTest, MaximumOrDifferentLevels_Swap) {
    struct Case {
        int dragged, held;
    };
    // The highest level is known only from a loaded scene, hence this extra load before the cases.
    Load();
    const int top = MaxLevel();
    // Here -1 stands for the highest level: two equal turrets at the top cannot merge and swap
    // like unequal ones.
    for (const Case c : {Case{-1, -1}, Case{0, 3}, Case{5, 4}}) {
        // Clears what the previous case saved, so each case starts from its own two turrets.
        Settings().DeleteAll();
        const int dragged = c.dragged < 0 ? top : c.dragged;
        const int held = c.held < 0 ? top : c.held;
        StoreTurrets({{0, dragged}, {1, held}});
        Load();
        CountMerges();
        // The drag is written out step by step because the pad shows the refusal only while the
        // turret hovers.
        PressOn(0);
        MoveOver(1);
        EXPECT_EQ(PadColor(1), Pads().disabledUpgrade);
        Release();
        EXPECT_EQ(LevelAt(0), held);
        EXPECT_EQ(LevelAt(1), dragged);
        EXPECT_EQ(Stored(0), held);
        EXPECT_EQ(Stored(1), dragged);
        EXPECT_EQ(Merges(), 0);
        EXPECT_EQ(WeaponCount(), 2);
        for (int slot : {0, 1}) {
            // By now Release has given the turrets half a second to glide, so each must stand on
            // its new slot's mount.
            const glm::vec3 at = SlotAt(slot).GetWeaponFromSlot()->GetTransform().Position();
            EXPECT_LT(glm::distance(at, SlotAt(slot).links.weaponPosition->Position()), 1e-3f);
        }
    }
}

TEST_F(SlotTest, Hovering_ColoursThePadsAndLeavingRestoresThem) {
    StoreTurrets({{0, 1}, {1, 1}, {2, 4}});
    Load();
    PressOn(0);
    EXPECT_EQ(PadColor(0), Pads().empty);  // picked up: the slot is free now
    MoveOver(0);
    EXPECT_EQ(PadColor(0), Pads().freePlace);
    MoveOver(1);
    // A pad that is left returns to the colour of its content: empty for slot 0, whose turret is
    // being carried, and busy for slots 1 and 2 further down.
    EXPECT_EQ(PadColor(0), Pads().empty);
    // Level 1 over level 1 can merge; over level 4 in slot 2 it cannot, which gives the other
    // colour.
    EXPECT_EQ(PadColor(1), Pads().enabledUpgrade);
    MoveOver(2);
    EXPECT_EQ(PadColor(1), Pads().busy);
    EXPECT_EQ(PadColor(2), Pads().disabledUpgrade);
    // The carried turret floats at the set height.
    EXPECT_NEAR(Drags().SelectedWeapon()->GetTransform().Position().y,
                Drags().settings.yWeaponPosition, 1e-3f);
    MoveOver(0);
    EXPECT_EQ(PadColor(2), Pads().busy);
    Release();
    EXPECT_EQ(LevelAt(0), 1);
    EXPECT_EQ(PadColor(0), Pads().busy);
}

// Over its former slot, or over no slot at all, the turret goes back where it came from.
TEST_F(SlotTest, DropOnTheFormerSlotOrOnNothing_PutsItBack) {
    StoreTurrets({{3, 2}});
    Load();
    Drag(3, 3);
    EXPECT_EQ(LevelAt(3), 2);
    EXPECT_EQ(Stored(3), 2);
    PressOn(3);
    MoveTo({20.0f, 20.0f});
    Release();
    EXPECT_EQ(LevelAt(3), 2);
    EXPECT_EQ(Stored(3), 2);
    const glm::vec3 at = SlotAt(3).GetWeaponFromSlot()->GetTransform().Position();
    EXPECT_LT(glm::distance(at, SlotAt(3).links.weaponPosition->Position()), 1e-3f);
    // A drop on an empty slot moves it.
    Drag(3, 5);
    EXPECT_EQ(SlotAt(3).State(), SlotState::Empty);
    EXPECT_EQ(LevelAt(5), 2);
}

TEST_F(SlotTest, PressOnAnEmptySlot_StartsNothingButSlidingOntoATurretPicksItUp) {
    StoreTurrets({{1, 0}});
    Load();
    PressOn(0);
    EXPECT_EQ(Drags().CurrentDragState(), Input_Logic::DragState::Empty);
    // The pointer is still down from the press on slot 0, so reaching a turret starts the drag
    // late. It then ends like an ordinary one, with a move into slot 0.
    MoveOver(1);
    EXPECT_EQ(Drags().CurrentDragState(), Input_Logic::DragState::Busy);
    MoveOver(0);
    Release();
    EXPECT_EQ(LevelAt(0), 0);
    EXPECT_EQ(SlotAt(1).State(), SlotState::Empty);
}

TEST_F(SlotTest, StoredLevels_RestoreWithoutTheAppearEffect) {
    StoreTurrets({{0, 0}, {1, -1}, {2, 4}});
    Load();
    EXPECT_EQ(LevelAt(0), 0);
    // The effect belongs to buying and merging; a restored turret must not replay it.
    EXPECT_FALSE(SlotAt(0).GetWeaponFromSlot()->AppearFx()->ActiveSelf());
    EXPECT_EQ(SlotAt(1).State(), SlotState::Empty);  // -1
    EXPECT_EQ(SlotAt(3).State(), SlotState::Empty);  // missing
    // Loading leaves a missing key missing and does not write an empty marker for it.
    EXPECT_EQ(Stored(3), -7);
    EXPECT_EQ(LevelAt(2), 4);
    // The level-0 turret adds 20 and the level-4 one 80; empty slots add nothing.
    EXPECT_EQ(Service<Slot_Logic::SlotManager>().WeaponsHealthSum(), 20 + 80);
}

TEST_F(SlotTest, ALevelAboveTheHighest_RestoresTheHighestWithAnError) {
    StoreTurrets({{0, 99}});
    Load();
    // The stored 99 is capped, so the slot still gets a turret instead of staying empty.
    EXPECT_EQ(LevelAt(0), MaxLevel());
}

// 100 of its own, 20 a level-0 turret, 35 a level-1 one.
TEST_F(SlotTest, TrainHealth_FollowsBuyingAndMergingAtTheEndOfTheFrame) {
    Load(1000.0f);
    auto& train = Service<Train::Train>();
    EXPECT_FLOAT_EQ(train.MaxHealth(), 100.0f);
    Press("BuyWeaponButton");
    EXPECT_FLOAT_EQ(train.MaxHealth(), 120.0f);
    Press("BuyWeaponButton");
    EXPECT_FLOAT_EQ(train.MaxHealth(), 140.0f);
    EXPECT_FLOAT_EQ(train.CurrentHealth(), 140.0f);
    PressOn(0);
    MoveOver(1);
    Release();
    // The merge trades two turrets of 20 for one of 35: 100 + 35 = 135. Current health follows the
    // maximum down as well as up.
    EXPECT_FLOAT_EQ(train.MaxHealth(), 135.0f);
    EXPECT_FLOAT_EQ(train.CurrentHealth(), 135.0f);
}

TEST_F(SlotTest, PressesDuringTheBattle_PickNothingUp) {
    StoreTurrets({{0, 0}});
    Load();
    States().ChangeState(Game_States::GameState::Battle);
    RunFrames(1);
    // Here the battle is already running when the pointer goes down, so the turret stays and keeps
    // attacking. The pads are hidden meanwhile.
    Drag(0, 2);
    EXPECT_EQ(LevelAt(0), 0);
    EXPECT_EQ(SlotAt(2).State(), SlotState::Empty);
    EXPECT_EQ(SlotAt(0).GetWeaponFromSlot()->CurrentState(), WeaponState::Attack);
    EXPECT_FALSE(SlotAt(0).links.meshRenderer->GetObject().ActiveSelf());
}

// The turret dropped after the start is not armed for this battle: slots arm at the start only.
TEST_F(SlotTest, ADragRunningWhenTheBattleStarts_FinishesNormally) {
    StoreTurrets({{0, 0}, {1, 1}});
    Load();
    PressOn(0);
    // The turret from slot 0 is in the air at this point and slot 0 is empty, so only slot 1 has
    // one to arm.
    States().ChangeState(Game_States::GameState::Battle);
    MoveOver(2);
    Release();
    EXPECT_EQ(LevelAt(2), 0);
    EXPECT_EQ(SlotAt(0).State(), SlotState::Empty);
    EXPECT_EQ(SlotAt(2).GetWeaponFromSlot()->CurrentState(), WeaponState::Idle);
    EXPECT_EQ(SlotAt(1).GetWeaponFromSlot()->CurrentState(), WeaponState::Attack);
}

TEST_F(SlotTest, TutorialArrows_ShowOnlyOverTurretsAndFollowThem) {
    StoreTurrets({{0, 0}});
    Load(1000.0f);
    auto& slots = Service<Slot_Logic::SlotManager>();
    slots.ShowTutorialArrows(true);
    EXPECT_TRUE(SlotAt(0).links.pointer->ActiveSelf());
    EXPECT_FALSE(SlotAt(1).links.pointer->ActiveSelf());
    Press("BuyWeaponButton");  // into slot 1, without an arrow until the next change
    EXPECT_FALSE(SlotAt(1).links.pointer->ActiveSelf());
    // The move makes the slots refresh their arrows: slot 0 loses its own, slot 2 gains one, and
    // slot 1 catches up on the turret bought before.
    Drag(0, 2);
    EXPECT_FALSE(SlotAt(0).links.pointer->ActiveSelf());
    EXPECT_TRUE(SlotAt(1).links.pointer->ActiveSelf());
    EXPECT_TRUE(SlotAt(2).links.pointer->ActiveSelf());
    slots.ShowTutorialArrows(false);
    EXPECT_FALSE(SlotAt(2).links.pointer->ActiveSelf());
}

}  // namespace
}  // namespace Scripts
