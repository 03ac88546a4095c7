/*
 * Exercises an event whose handlers change it while a raise is under way: they subscribe,
 * unsubscribe, raise again, throw, or destroy the event or another handler's owner. The tests
 * subscribe lambdas that append to a shared list, raise through a small publisher and compare the
 * whole list, so that order, repeats and missing calls are checked together. A scene is loaded
 * first because a subscription can be tied to a component, which ends it when destroyed.
 */
#include "SceneFixture.h"

#include "engine/event/Event.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <memory>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Publisher {
    Event<Publisher, int> Changed;
    void Publish(int value) { Changed.Raise(value); }
};

class EventTest : public SceneFixture {
protected:
    void SetUp() override { Load(); }
    Probe& NewOwner(const char* name) {
        return ActiveScene().CreateObject(name).AddComponent<Probe>();
    }

    Publisher publisher;
    std::vector<std::string> calls;
};

TEST_F(EventTest, Raise_CallsHandlersInSubscriptionOrder) {
    Probe& owner = NewOwner("Owner");
    publisher.Changed.Subscribe(
        [&](int value) { calls.push_back("first " + std::to_string(value)); });
    publisher.Changed.Subscribe(
        owner, [&](int value) { calls.push_back("second " + std::to_string(value)); });
    publisher.Publish(7);
    EXPECT_THAT(calls, ElementsAre("first 7", "second 7"));
}

TEST_F(EventTest, ChangesDuringARaise_ApplyFromTheNextRaise) {
    // Declared first because the remover captures it by reference; it is filled below, before the
    // first raise. The second raise unsubscribes the same subscription again, which must do no
    // harm, and subscribes a second "added" handler that stays silent until a third raise.
    Subscription removed;
    publisher.Changed.Subscribe([&](int) {
        calls.push_back("remover");
        publisher.Changed.Unsubscribe(removed);
        publisher.Changed.Subscribe([&](int) { calls.push_back("added"); });
    });
    removed = publisher.Changed.Subscribe([&](int) { calls.push_back("removed"); });
    publisher.Publish(1);
    EXPECT_THAT(calls, ElementsAre("remover", "removed"));
    calls.clear();
    publisher.Publish(2);
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
}

// A raise inside a handler sees the changes made before it; the outer raise still walks the
// list it began with, whatever the inner one changes.
TEST_F(EventTest, ChangesDuringANestedRaise_LeaveTheOuterRaiseItsList) {
    publisher.Changed.Subscribe([&](int depth) {
        calls.push_back("outer " + std::to_string(depth));
        if (depth > 0) return;
        publisher.Changed.Subscribe([&](int d) { calls.push_back("added " + std::to_string(d)); });
        // The inner raise begins with three handlers, outer, last and added, while the outer one
        // still has two. So "added 1" is expected and "added 0" is not.
        publisher.Publish(1);
    });
    publisher.Changed.Subscribe([&](int depth) {
        calls.push_back("last " + std::to_string(depth));
        for (int i = 0; i < 8; ++i) publisher.Changed.Subscribe([](int) {});
    });
    publisher.Publish(0);
    EXPECT_THAT(calls, ElementsAre("outer 0", "outer 1", "last 1", "added 1", "last 0"));
}

// An event destroyed by its own handler, in a nested raise too: the handler that destroyed it
// returns, and no further handler of it runs (the sanitizers catch a read of the freed event).
TEST_F(EventTest, EventDestroyedByItsHandler_CallsNoFurtherHandler) {
    auto doomed = std::make_unique<Publisher>();
    doomed->Changed.Subscribe([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        if (depth == 0) doomed->Publish(1);
    });
    doomed->Changed.Subscribe([&](int depth) {
        calls.push_back("destroyer " + std::to_string(depth));
        // Two raises are on the stack here, for depths 1 and 0. Both must stop: the inner one
        // before "late 1", the outer one before "destroyer 0".
        doomed.reset();
    });
    doomed->Changed.Subscribe([&](int depth) { calls.push_back("late " + std::to_string(depth)); });
    doomed->Publish(0);
    EXPECT_THAT(calls, ElementsAre("first 0", "first 1", "destroyer 1"));
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(EventTest, DestroyedOwner_IsNeverCalledEvenWhenDestroyedDuringTheRaise) {
    Probe& early = NewOwner("Early");
    Probe& late = NewOwner("Late");
    publisher.Changed.Subscribe(early, [&](int) {
        calls.push_back("early");
        ActiveScene().DestroyNow(late.GetObject());
    });
    publisher.Changed.Subscribe(late, [&](int) { calls.push_back("late"); });
    publisher.Publish(1);
    // With both owners gone, the second raise has nobody to call, and the count must drop to zero
    // without an explicit Unsubscribe.
    ActiveScene().DestroyNow(early.GetObject());
    publisher.Publish(2);
    EXPECT_THAT(calls, ElementsAre("early"));
    EXPECT_EQ(publisher.Changed.SubscriberCount(), 0u);
}

TEST_F(EventTest, ThrowingHandler_IsLoggedWithItsOwnerAndTheRestAreCalled) {
    LogCapture log;
    Probe& faulty = NewOwner("Faulty");
    publisher.Changed.Subscribe(faulty, [](int) { throw std::runtime_error("handler broke"); });
    publisher.Changed.Subscribe([&](int) { calls.push_back("after"); });
    publisher.Publish(1);
    EXPECT_TRUE(log.HasError("event handler of 'Faulty' failed: handler broke"));
    EXPECT_THAT(calls, ElementsAre("after"));
}

}  // namespace
}  // namespace engine::testing
