#include "TrainSceneFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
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

// The promises the track pieces make to the rules: the train meets each piece's trigger before
// the end of the piece, and the zombie group has left the oldest piece whenever the train's
// trigger adds a fourth. With every piece of a location taking the same time to ride, the group
// is always exactly one piece behind the train, so both come down to where the trigger sits.
class TrackGeometryTest : public testing::TrainSceneFixture {
protected:
    void SetUp() override { LoadTrainScene(); }

    std::vector<std::pair<std::string, Chunk*>> EveryPiece() {
        std::vector<std::pair<std::string, Chunk*>> pieces;
        auto& generation = Service<Levels::LevelGeneration>();
        float x = 1000.0f;
        for (size_t location = 0; location < generation.settings.chunks.size(); ++location) {
            const Levels::LevelChunks& kinds = generation.settings.chunks[location];
            for (const auto& piece : {kinds.straightChunk, kinds.turnChunk, kinds.turnTwoChunk}) {
                engine::SceneObject& placed =
                    ActiveScene().Instantiate(*piece, {x += 100.0f, 0, 0}, glm::quat(1, 0, 0, 0));
                pieces.emplace_back(std::to_string(location) + "/" + piece->Name(),
                                    placed.GetComponent<Chunk>());
            }
        }
        return pieces;
    }

    // The curve parameters over which the train's body overlaps the piece's trigger volume.
    static std::pair<float, float> TriggerSpan(const Chunk& chunk, glm::vec3 trainSize) {
        const engine::Transform& trigger = *chunk.GetTransform().Find("Trigger");
        const auto* volume = trigger.Object().GetComponent<engine::BoxCollider>();
        // Conservative: the train counts as a sphere around its body's centre.
        const float reach = 0.5f * glm::length(trainSize);
        float first = 2.0f;
        float last = -1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float t = i / 1000.0f;
            const glm::vec3 local =
                trigger.InverseTransformPoint(chunk.GetPoint(t)) - volume->Center();
            const glm::vec3 outside =
                glm::max(glm::abs(local) - 0.5f * volume->Size(), glm::vec3(0.0f));
            if (glm::length(outside) <= reach) {
                first = std::min(first, t);
                last = std::max(last, t);
            }
        }
        return {first, last};
    }
};

TEST_F(TrackGeometryTest, StoredLength_EqualsTheMeasuredCurveForEveryPiece) {
    for (const auto& [name, chunk] : EveryPiece()) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(chunk->Length(), chunk->CalculateLength(), 1e-3f);
    }
}

TEST_F(TrackGeometryTest, EveryPiece_TakesTheSameTimeAndPlacesItsTriggerWhereTheRulesNeedIt) {
    const authoring::TrainContent content =
        authoring::LoadTrainContent(testing::TrainContentDirectory());
    const std::vector<std::pair<std::string, Chunk*>> pieces = EveryPiece();
    // Where the riders start: the train on chunk 1, the group on chunk 0 of the same layout.
    const Chunk& straight = *pieces.front().second;
    const float length = straight.Length();
    const glm::vec3 origin = straight.GetTransform().Position();
    const float trainStart = straight.GetCurrentProgress(origin + content.layout.trainStart -
                                                         content.layout.positionTwo);
    const float groupStart = straight.GetCurrentProgress(origin + content.layout.zombieGroupStart -
                                                         content.layout.positionOne);
    // The group starts 0.1 s after the train at the slower menu speed.
    const float lag = (trainStart - groupStart) + 0.1f * content.train.menuSpeed / length;
    for (const auto& [name, chunk] : pieces) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(chunk->Length(), length, 1e-3f);
        const auto [enter, leave] = TriggerSpan(*chunk, content.trainBody.size);
        EXPECT_LT(leave, 0.9f) << "the train must meet the trigger well before the end";
        EXPECT_GT(enter, lag + 0.05f)
            << "the group must be off the oldest piece when a fourth comes";
        EXPECT_GT(enter, trainStart) << "the train must not start inside its first trigger";
    }
}

class TrackRideTest : public testing::TrainSceneFixture,
                      public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(TrackRideTest, TenMinutesOfBattle_NeverRunOutOfTrackOrRideADestroyedChunk) {
    engine::Random::Seed(GetParam());
    StoreTurrets();
    LoadTrainScene();
    auto& train = *Service<Train::Train>().GetComponent<Train::ChunkMovement>();
    auto& group = *Service<Units::ZombieManager>().GetComponent<Train::ChunkMovement>();
    RunSeconds(1.0);
    Service<Game_States::GameStateManager>().ChangeState(Game_States::GameState::Battle);
    const int frames = static_cast<int>(600.0 / FrameSeconds);
    int chunksPassed = 0;
    const Chunk* last = train.CurrentChunk();
    for (int frame = 0; frame < frames; ++frame) {
        RunFrames(1);
        for (const Train::ChunkMovement* rider : {&train, &group}) {
            const Chunk* chunk = rider->CurrentChunk();
            ASSERT_NE(chunk, nullptr) << "frame " << frame;
            ASSERT_FALSE(rider->CurrentChunkProgress() >= 1.0f && !chunk->NextChunk())
                << "frame " << frame;
        }
        if (train.CurrentChunk() != last) {
            ++chunksPassed;
            last = train.CurrentChunk();
        }
        ASSERT_LE(Service<Levels::LevelGeneration>().CreatedChunks().size(), 3u);
    }
    // 600 s at the battle speed over 30 m pieces.
    EXPECT_GT(chunksPassed,
              static_cast<int>(600.0f * Service<Train::Train>().settings.gameSpeed / 30.0f) - 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TrackRideTest, ::testing::Values(1u, 7u, 2024u));

}  // namespace
}  // namespace Scripts
