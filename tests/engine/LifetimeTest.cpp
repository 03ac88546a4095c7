/*
 * Checks when a watcher learns that a Lifetime is over, and which Lifetime it counts as its own.
 * The first test ends a lifetime, by End or by destroying it, after some of its watchers have
 * gone, and asks the rest. The second holds watchers against lifetimes that are living, never
 * watched or ended.
 */
#include "engine/core/Lifetime.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using engine::Lifetime;

TEST(LifetimeWatcher, ExpiresWithTheLifetimeWhicheverWatchersWentBefore) {
    struct Case {
        const char* name;
        // Which of three watchers go before the end: the first made, the middle, the last.
        std::array<bool, 3> dropped;
        bool destroyed;  // the lifetime with its owner rather than by End
    };
    const Case cases[] = {
        {"none", {false, false, false}, false}, {"first", {true, false, false}, false},
        {"middle", {false, true, false}, true}, {"last", {false, false, true}, false},
        {"all but middle", {true, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto life = std::make_unique<Lifetime>();
        const std::weak_ptr<const void> handle = life->Watch();
        std::array<std::unique_ptr<Lifetime::Watcher>, 3> watchers;
        for (auto& watcher : watchers) watcher = std::make_unique<Lifetime::Watcher>(*life);
        for (size_t i = 0; i < watchers.size(); ++i) {
            EXPECT_FALSE(watchers[i]->Expired());
            // Dropped while the lifetime still runs, so the watchers left must not suffer from a
            // neighbour's going: in "all but middle" only the second is left to expire.
            if (c.dropped[i]) watchers[i].reset();
        }
        if (c.destroyed) {
            // The watchers outlive the Lifetime here, so Expired has to answer without the object
            // they were made on.
            life.reset();
        } else {
            life->End();
        }
        EXPECT_TRUE(handle.expired());
        for (const auto& watcher : watchers) {
            if (watcher != nullptr) {
                EXPECT_TRUE(watcher->Expired());
            }
        }
    }
}

TEST(LifetimeWatcher, WatchesAsWeakPointersCompareAsOwners) {
    Lifetime life;
    Lifetime other;
    Lifetime unwatched;
    Lifetime endedBefore;
    endedBefore.End();
    const Lifetime::Watcher living(life);
    const Lifetime::Watcher bornExpired(endedBefore);
    auto endsLater = std::make_unique<Lifetime>();
    const Lifetime::Watcher expiredLater(*endsLater);
    endsLater.reset();
    Lifetime endedAfter;
    endedAfter.End();

    EXPECT_TRUE(bornExpired.Expired());
    EXPECT_TRUE(expiredLater.Expired());
    struct Case {
        const char* name;
        const Lifetime::Watcher& watcher;
        const Lifetime& life;
        bool watches;
    };
    // A watcher made on an ended lifetime matches another ended one, as two empty weak pointers
    // are equal as owners. One that expired later still remembers its own owner, so it matches
    // neither an ended lifetime nor an unwatched one.
    const Case cases[] = {
        {"its own", living, life, true},
        {"another", living, other, false},
        {"one never watched", living, unwatched, false},
        {"an ended one, living", living, endedAfter, false},
        {"an ended one, made on an ended one", bornExpired, endedAfter, true},
        {"a living one, made on an ended one", bornExpired, life, false},
        {"an ended one, expired later", expiredLater, endedAfter, false},
        {"one never watched, expired later", expiredLater, unwatched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.watcher.Watches(c.life), c.watches);
    }
}

}  // namespace
