/*
 * Checks how an Event treats its subscribers: the order of calls, changes made during a raise,
 * owners that are destroyed, and handlers that throw. Handlers append to a shared list of calls,
 * which is compared after Publish returns. Owners are Probe components on objects of the loaded
 * scene, so destroying the object ends the owner.
 */
#include "SceneFixture.h"

#include "engine/event/Event.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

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
    // One subscription has no owner and the other has one; both take their place in the same
    // order.
    publisher.Changed.Subscribe(
        [&](int value) { calls.push_back("first " + std::to_string(value)); });
    publisher.Changed.Subscribe(
        owner, [&](int value) { calls.push_back("second " + std::to_string(value)); });
    publisher.Publish(7);
    EXPECT_THAT(calls, ElementsAre("first 7", "second 7"));
}

TEST_F(EventTest, ChangesDuringARaise_ApplyFromTheNextRaise) {
    // Declared ahead of its value because the remover captures it by reference and reads it only
    // when raised.
    Subscription removed;
    publisher.Changed.Subscribe([&](int) {
        calls.push_back("remover");
        publisher.Changed.Unsubscribe(removed);
        // The second raise subscribes one more "added" handler, which must wait for a third, so
        // "added" appears once. That raise also unsubscribes `removed` again, which must do no
        // harm.
        publisher.Changed.Subscribe([&](int) { calls.push_back("added"); });
    });
    removed = publisher.Changed.Subscribe([&](int) { calls.push_back("removed"); });
    publisher.Publish(1);
    EXPECT_THAT(calls, ElementsAre("remover", "removed"));
    calls.clear();
    publisher.Publish(2);
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
}

TEST_F(EventTest, DestroyedOwner_IsNeverCalledEvenWhenDestroyedDuringTheRaise) {
    Probe& early = NewOwner("Early");
    Probe& late = NewOwner("Late");
    publisher.Changed.Subscribe(early, [&](int) {
        calls.push_back("early");
        // Unlike an unsubscription, this takes effect within the raise already running.
        ActiveScene().DestroyNow(late.GetObject());
    });
    publisher.Changed.Subscribe(late, [&](int) { calls.push_back("late"); });
    publisher.Publish(1);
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
    // The exception must not leave Publish, and the message names the owner's object.
    EXPECT_TRUE(log.HasError("event handler of 'Faulty' failed: handler broke"));
    EXPECT_THAT(calls, ElementsAre("after"));
}

}  // namespace
}  // namespace engine::testing
