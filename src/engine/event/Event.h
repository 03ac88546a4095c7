#pragma once

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/event/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast callback that only `Owner` may raise; everyone else may subscribe. Handlers run
// synchronously in subscription order over the list as it was when raised: a handler added
// during a raise first runs at the next raise, one removed during a raise still runs in it.
// A component subscribes with itself as owner, and its handlers end with it.
template <typename Owner, typename... Args>
class Event final {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Destroyed by one of its handlers (its owner destroyed at once): the raise under way keeps
    // the list it reads and calls no further handler.
    ~Event() {
        if (_raising == nullptr) return;
        _raising->replaced.push_back(std::move(_entries));
        _raising->eventGone = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(const Component& owner, Handler handler) {
        return Add(Entry{NextId(), std::move(handler), &owner, owner.Life().Watch()});
    }
    // A handler that lives as long as the event.
    Subscription Subscribe(Handler handler) {
        return Add(Entry{NextId(), std::move(handler), nullptr, {}});
    }

    void Unsubscribe(Subscription subscription) {
        Replace(LiveCopyWithout([&](const Entry& entry) { return entry.id == subscription._id; }));
    }

    size_t SubscriberCount() const {
        return static_cast<size_t>(std::count_if(
            _entries.begin(), _entries.end(), [](const Entry& entry) { return entry.IsLive(); }));
    }

private:
    friend Owner;

    struct Entry {
        std::uint64_t id;
        Handler handler;
        const Component* owner;
        std::weak_ptr<const void> ownerLife;

        bool IsLive() const { return owner == nullptr || !ownerLife.expired(); }
    };
    using List = std::vector<Entry>;

    // The lists that changes replaced while a raise walked them, kept until the outermost raise
    // ends: a raise reads the list in place, and a change during it never frees what it reads.
    struct Raising {
        std::vector<List> replaced;
        bool eventGone = false;
    };

    void Raise(Args... args) {
        Raising raising;
        if (_raising == nullptr) _raising = &raising;
        // Kept apart from the event, which a handler may destroy.
        Raising& outermost = *_raising;
        const Entry* const end = _entries.data() + _entries.size();
        for (const Entry* entry = _entries.data(); entry != end; ++entry) {
            if (!entry->IsLive()) continue;
            const auto name = [entry]() -> std::string_view {
                return entry->owner ? std::string_view(entry->owner->GetObject().Name()) : "event";
            };
            Guarded(name, "event handler", [&] { entry->handler(args...); });
            if (outermost.eventGone) return;
        }
        if (&outermost == &raising) _raising = nullptr;
    }

    std::uint64_t NextId() { return _nextId++; }

    Subscription Add(Entry entry) {
        const Subscription subscription(entry.id);
        List list = LiveCopyWithout([](const Entry&) { return false; });
        list.push_back(std::move(entry));
        Replace(std::move(list));
        return subscription;
    }

    // Changes copy the list, dropping dead owners' handlers, so a raise never sees it change.
    template <typename Predicate>
    List LiveCopyWithout(Predicate removed) const {
        List list;
        list.reserve(_entries.size() + 1);
        for (const Entry& kept : _entries) {
            if (kept.IsLive() && !removed(kept)) list.push_back(kept);
        }
        return list;
    }

    // A moved list keeps its elements where they are, so the raise goes on reading them.
    void Replace(List list) {
        if (_raising != nullptr) _raising->replaced.push_back(std::move(_entries));
        _entries = std::move(list);
    }

    // Held in place rather than shared: a raise reads it without touching a count, and an
    // event costs no block of its own beside its handlers.
    List _entries;
    std::uint64_t _nextId = 1;
    Raising* _raising = nullptr;
};

}  // namespace engine
