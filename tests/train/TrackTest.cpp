/*
 * Tests how the track grows, drops its oldest piece and carries riders, in the real train scene
 * that SetUp loads before a test body runs. Chunks come from the generator, where CreateChunk
 * continues from the last finish point and a removal takes effect once a frame has run, or from
 * Place, which sets a template down wherever the test wants it. A rider is positioned first, bound
 * to a chunk with Init, given a speed and switched on, then stepped by frames so that its progress
 * can be worked out by hand.
 */
#include "TrainSceneFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/Chunk.h"
#include "train/Levels/LevelGeneration.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/Units/ZombieManager.h"

#include <glm/gtc/quaternion.hpp>

namespace Scripts {
namespace {

using Levels::Chunk;
using Levels::LevelGeneration;

class TrackTest : public testing::TrainSceneFixture {
protected:
    void SetUp() override { LoadTrainScene(); }

    LevelGeneration& Generation() { return Service<LevelGeneration>(); }
    // Gives the generator's chunks as raw pointers, oldest first. The list is a snapshot: once a
    // frame has destroyed a chunk its pointer dangles, so tests take a new list after creating
    // chunks and running frames.
    std::vector<Chunk*> LiveChunks() {
        std::vector<Chunk*> chunks;
        for (const auto& chunk : Generation().CreatedChunks()) chunks.push_back(chunk.Get());
        return chunks;
    }
    // The quaternion is the identity (w comes first), so a piece keeps its template's direction.
    // The template must carry a Chunk component, because the result is dereferenced without a
    // check.
    Chunk& Place(const engine::Template& piece, glm::vec3 position) {
        return *ActiveScene()
                    .Instantiate(piece, position, glm::quat(1, 0, 0, 0))
                    .GetComponent<Chunk>();
    }
    // The object must stand on the chunk before Init, since Init derives the starting progress
    // from the position. It picks the nearest sample in steps of 0.01, so a t such as 0.9 is met
    // exactly.
    Train::ChunkMovement& Rider(Chunk& on, float t) {
        engine::SceneObject& object = ActiveScene().CreateObject("Rider");
        object.GetTransform().SetPosition(on.GetPoint(t));
        auto& mover = object.AddComponent<Train::ChunkMovement>();
        mover.Init(on);
        return mover;
    }
};

TEST_F(TrackTest, LevelStart_BuildsTwoStraightChunksAndPutsTheGroupOneChunkBehindTheTrain) {
    const std::vector<Chunk*> chunks = LiveChunks();
    ASSERT_EQ(chunks.size(), 2u);
    for (Chunk* chunk : chunks) EXPECT_EQ(chunk->GetObject().Name(), "StraightChunk(Clone)");
    EXPECT_EQ(chunks[0]->NextChunk(), chunks[1]);
    EXPECT_EQ(Service<Train::Train>().GetComponent<Train::ChunkMovement>()->CurrentChunk(),
              chunks[1]);
    EXPECT_EQ(Service<Units::ZombieManager>().GetComponent<Train::ChunkMovement>()->CurrentChunk(),
              chunks[0]);
}

TEST_F(TrackTest, LocationLights_OnlyTheLevelsLocationIsOn) {
    const engine::Transform& lights = Generation().links.lightParent->GetTransform();
    EXPECT_TRUE(lights.GetChild(0).Object().ActiveSelf());  // the first level is in the wasteland
    EXPECT_FALSE(lights.GetChild(1).Object().ActiveSelf());
    // Switching must also turn off the light of the location left behind, not just turn on the new
    // one, so both children are checked again.
    Generation().SetLocation(Levels::LevelLocation::Metropolis);
    EXPECT_FALSE(lights.GetChild(0).Object().ActiveSelf());
    EXPECT_TRUE(lights.GetChild(1).Object().ActiveSelf());
}

TEST_F(TrackTest, FourthChunk_DestroysTheOldestAndKeepsTheLinks) {
    const std::vector<Chunk*> first = LiveChunks();
    // The handle can still be asked about the chunk after its destruction; the raw pointer in
    // first[0] could not be followed then.
    engine::Handle<Chunk> oldest(first[0]);
    Generation().CreateChunk(*first[1]->links.finishPosition, false);
    Chunk* third = LiveChunks()[2];
    Generation().CreateChunk(*third->links.finishPosition, false);
    // The oldest chunk goes at the end of a frame, so without this step the handle would still be
    // valid.
    RunFrames(1);
    const std::vector<Chunk*> chunks = LiveChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_FALSE(oldest);
    EXPECT_EQ(chunks[0], first[1]);
    EXPECT_EQ(chunks[0]->NextChunk(), third);
    EXPECT_EQ(third->NextChunk(), chunks[2]);
    // Each piece starts where the one before it ends.
    EXPECT_LT(glm::distance(chunks[2]->GetPoint(0.0f), third->GetPoint(1.0f)), 1e-3f);
}

// With equal odds, 300 draws give about 100 of a kind with a standard deviation of about 8.2. The
// limits of 70 and 130 lie more than three deviations away, so chance alone seldom breaks them.
TEST_F(TrackTest, RandomPieces_AreEachKindAboutAThirdOfTheTime) {
    std::map<std::string, int> kinds;
    for (int i = 0; i < 300; ++i) {
        const std::vector<Chunk*> chunks = LiveChunks();
        Generation().CreateChunk(*chunks.back()->links.finishPosition, false);
        // Clones of one template share its name, so the name can stand for the kind of piece.
        ++kinds[LiveChunks().back()->GetObject().Name()];
        RunFrames(1);
    }
    ASSERT_EQ(kinds.size(), 3u);
    for (const auto& [name, count] : kinds) {
        SCOPED_TRACE(name);
        EXPECT_GT(count, 70);
        EXPECT_LT(count, 130);
    }
}

TEST_F(TrackTest, Trigger_CreatesOneChunkForTheTrainHoweverOftenAndNoneForOthers) {
    Chunk* second = LiveChunks()[1];
    engine::SceneObject* trigger = second->GetTransform().Find("Trigger")
                                       ? &second->GetTransform().Find("Trigger")->Object()
                                       : nullptr;
    ASSERT_NE(trigger, nullptr);
    // The collider's centre is in the trigger's local space and has to be turned into a world
    // position before a body can be placed there.
    const glm::vec3 inside = trigger->GetTransform().TransformPoint(
        trigger->GetComponent<engine::BoxCollider>()->Center());

    // A zombie-like body passing through creates nothing.
    engine::SceneObject& stranger = ActiveScene().CreateObject("Zombie");
    stranger.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
    // A kinematic body stays where it is put, so it remains inside the trigger for the three
    // frames instead of falling out of it.
    stranger.AddComponent<engine::RigidBody>().SetKinematic(true);
    stranger.GetTransform().SetPosition(inside);
    RunFrames(3);
    EXPECT_EQ(LiveChunks().size(), 2u);

    engine::Transform& train = Service<Train::Train>().GetTransform();
    const glm::vec3 away = train.Position() + glm::vec3(0, 50, 0);
    // Moving the train 50 units up between visits makes it leave the trigger, so the second pass
    // is a new entry and not a continued stay.
    const auto passThrough = [&] {
        train.SetPosition(inside);
        RunFrames(3);
        train.SetPosition(away);
        RunFrames(3);
    };
    passThrough();
    const std::vector<Chunk*> afterFirstPass = LiveChunks();
    EXPECT_EQ(afterFirstPass.size(), 3u);
    // Another chunk would push the oldest out under the cap of three: the same three stay.
    passThrough();
    EXPECT_EQ(LiveChunks(), afterFirstPass);
}

TEST_F(TrackTest, Mover_CarriesTheRemainderToTheNextChunkWithoutRescaling) {
    const auto& pieces = Generation().settings.chunks[0];
    Chunk& first = Place(pieces.StraightChunk(), {500, 0, 0});
    // The second piece begins at the first one's length along z, which is where the straight piece
    // ends.
    Chunk& next = Place(pieces.RandomChunk(), {500, 0, first.Length()});
    first.SetNextChunk(next);
    Train::ChunkMovement& mover = Rider(first, 0.9f);
    EXPECT_FLOAT_EQ(mover.CurrentChunkProgress(), 0.9f);
    // A frame covers speed times FrameSeconds, so this speed advances the rider by 0.4 of the
    // first piece in one frame.
    mover.SetSpeed(0.4f * first.Length() / static_cast<float>(FrameSeconds));
    mover.ChangeState(true);
    RunFrames(1);  // 0.9 + 0.4 = 1.3
    EXPECT_EQ(mover.CurrentChunk(), &next);
    // The leftover 0.3 is a fraction of a piece, not metres. It is applied to the next piece as it
    // stands, even if that random piece has another length.
    EXPECT_NEAR(mover.CurrentChunkProgress(), 0.3f, 1e-4f);
    EXPECT_LT(glm::distance(mover.GetTransform().Position(), next.GetPoint(0.3f)), 1e-4f);
}

// The generator keeps three pieces: a rider that lags behind the train (a zombie outrun by the
// sped-up train) goes on along the piece it knows after that piece is removed, and on to the
// pieces after it.
TEST_F(TrackTest, Mover_LeftOnARemovedChunk_RidesOnAlongItAndOntoTheNextChunk) {
    engine::LogCapture log;
    const std::vector<Chunk*> start = LiveChunks();
    ASSERT_EQ(start.size(), 2u);
    Train::ChunkMovement& mover = Rider(*start[0], 0.5f);
    // The target point and the length are read now because start[0] no longer exists after the
    // coming frame.
    const glm::vec3 ahead = start[0]->GetPoint(0.8f);
    const float length = start[0]->Length();
    // Two more pieces: the first one is removed at the end of the frame.
    Generation().CreateChunk(*LiveChunks().back()->links.finishPosition, false);
    Generation().CreateChunk(*LiveChunks().back()->links.finishPosition, false);
    RunFrames(1);
    ASSERT_EQ(LiveChunks().front(), start[1]);
    // The mover reports no current chunk once its piece is destroyed, yet the steps below show
    // that it still knows the curve and the piece that follows.
    EXPECT_EQ(mover.CurrentChunk(), nullptr);

    // This speed covers 0.3 of the removed piece per frame: 0.5 becomes 0.8, then 1.1, which is
    // 0.1 into the next piece.
    mover.SetSpeed(0.3f * length / static_cast<float>(FrameSeconds));
    mover.ChangeState(true);
    RunFrames(1);  // 0.5 + 0.3
    EXPECT_LT(glm::distance(mover.GetTransform().Position(), ahead), 1e-3f);
    RunFrames(1);  // past the end: 0.1 into the next piece
    EXPECT_EQ(mover.CurrentChunk(), start[1]);
    EXPECT_NEAR(mover.CurrentChunkProgress(), 0.1f, 1e-4f);
    EXPECT_LT(glm::distance(mover.GetTransform().Position(), start[1]->GetPoint(0.1f)), 1e-3f);
    EXPECT_FALSE(log.HasError());
}

TEST_F(TrackTest, Mover_TurnsTowardItsWayOrAgainstItWhenMirrored) {
    const auto& pieces = Generation().settings.chunks[0];
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        // The two pieces lie 100 m apart along z, so the second does not overlap the 30 m piece
        // left from the first pass.
        Chunk& chunk = Place(pieces.StraightChunk(), {600, 0, mirrored ? 100.0f : 0.0f});
        Train::ChunkMovement& mover = Rider(chunk, 0.0f);
        mover.mirrorRotation = mirrored;
        // The rider starts sideways to the track, so it has to make a quarter turn in either case.
        mover.GetTransform().SetEulerAngles({0, 90, 0});
        mover.SetSpeed(5.0f);
        mover.ChangeState(true);
        // At 5 m/s this is 10 m of travel, which keeps the rider on the 30 m piece while it turns.
        RunSeconds(2.0);
        const glm::vec3 forward = mover.GetTransform().Forward();
        EXPECT_NEAR(forward.z, mirrored ? -1.0f : 1.0f, 1e-3f);
    }
}

TEST_F(TrackTest, Init_PlacesTheRiderOnTheNearestOfTheHundredAndOneSamples) {
    Chunk& chunk = Place(Generation().settings.chunks[0].StraightChunk(), {700, 0, 0});
    // 30 m long: samples every 0.3 m; 4.0 m lies between 3.9 (t 0.13) and 4.2 (t 0.14).
    engine::SceneObject& object = ActiveScene().CreateObject("Rider");
    object.GetTransform().SetPosition({700, 0, 4.0f});
    auto& mover = object.AddComponent<Train::ChunkMovement>();
    mover.Init(chunk);
    EXPECT_FLOAT_EQ(mover.CurrentChunkProgress(), 0.13f);
    // Init also moves the object onto the chosen sample, here from 4.0 back to 3.9.
    EXPECT_LT(glm::distance(object.GetTransform().Position(), glm::vec3(700, 0, 3.9f)), 1e-4f);
    // A piece folded onto one point has every sample equally near: the first wins.
    for (engine::Transform* point :
         {chunk.links.startPosition, chunk.links.bezierPoint2, chunk.links.finishPosition}) {
        point->SetPosition({700, 0, 10});
    }
    EXPECT_FLOAT_EQ(chunk.GetCurrentProgress({703, 0, 10}), 0.0f);
}

}  // namespace
}  // namespace Scripts
