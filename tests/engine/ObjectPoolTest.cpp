/*
 * Checks that a pool hands out objects built in advance, puts them to sleep on release and hands
 * the same ones out again. SetUp registers "Spark" with one spare that carries a Recorder and a
 * Ticker. The tests then read two traces: the journal tells which lifecycle callbacks ran, and the
 * tick count tells whether the object's routine is still running.
 */
#include "SceneFixture.h"

#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Ticker final : public Component {
public:
    int ticks = 0;

protected:
    void Activated() override { StartRoutine(Tick()); }

private:
    // The loop has no exit, so it lasts until deactivation ends it; Activated starts a new one at
    // each take.
    Routine Tick() {
        for (;;) {
            co_await WaitSeconds{0.1f};
            ++ticks;
        }
    }
};

class ObjectPoolTest : public SceneFixture {
protected:
    void SetUp() override {
        Scene& scene = Load([&](Scene& built) {
            built.Pools().Register("Spark",
                                   Template("Spark",
                                            [&](SceneObject& root) {
                                                root.AddComponent<Recorder>(journal);
                                                root.AddComponent<Ticker>();
                                            }),
                                   1);
        });
        pool = &scene.Pools();
    }
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, TakeActivatesAndReleaseDeactivatesAndEndsRoutines) {
    // Loading builds and injects the spare, but it has been neither created nor activated yet.
    EXPECT_THAT(journal, ElementsAre("Spark(Clone):Inject"));
    Ticker* ticker = pool->Get<Ticker>("Spark", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->GetTransform().Position(), glm::vec3(1, 2, 3));
    RunFrames(12);
    // One wait of 0.1 s spans six of these frames, so twelve give two ticks.
    EXPECT_EQ(ticker->ticks, 2);
    pool->Release("Spark", ticker->GetObject());
    RunFrames(12);
    EXPECT_EQ(ticker->ticks, 2);

    EXPECT_EQ(pool->Get<Ticker>("Spark", {}, glm::quat(1, 0, 0, 0)), ticker);
    RunFrames(5);
    EXPECT_EQ(ticker->ticks, 2);  // a fresh wait of its full time, not what was left
    RunFrames(1);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Spark(Clone):Created"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Spark(Clone):Activated"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Spark(Clone):Deactivated"), 1);
}

TEST_F(ObjectPoolTest, EmptyPoolGrowsAndUnknownNamesAreLogged) {
    SceneObject* first = pool->Get("Spark", {}, glm::quat(1, 0, 0, 0));
    SceneObject* second = pool->Get("Spark", {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // A second release of the same object must not add a second free entry, or two later takes
    // could share it.
    pool->Release("Spark", *first);
    pool->Release("Spark", *first);
    EXPECT_EQ(pool->FreeCount("Spark"), 1u);

    LogCapture log;
    EXPECT_EQ(pool->Get("Smoke", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.HasError("no object pool named 'Smoke'"));
}

}  // namespace
}  // namespace engine::testing
