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
        _entries =
            LiveCopyWithout([&](const Entry& entry) { return entry.id == subscription._id; });
    }

    size_t SubscriberCount() const {
        return static_cast<size_t>(std::count_if(
            _entries->begin(), _entries->end(), [](const Entry& entry) { return entry.IsLive(); }));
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

    void Raise(Args... args) {
        // Holding the list keeps it whole while handlers subscribe and unsubscribe.
        const std::shared_ptr<const List> raised = _entries;
        for (const Entry& entry : *raised) {
            if (!entry.IsLive()) continue;
            const auto name = [&entry]() -> std::string_view {
                return entry.owner ? std::string_view(entry.owner->GetObject().Name()) : "event";
            };
            Guarded(name, "event handler", [&] { entry.handler(args...); });
        }
    }

    std::uint64_t NextId() { return _nextId++; }

    Subscription Add(Entry entry) {
        const Subscription subscription(entry.id);
        auto list = LiveCopyWithout([](const Entry&) { return false; });
        list->push_back(std::move(entry));
        _entries = std::move(list);
        return subscription;
    }

    // Changes copy the list, dropping dead owners' handlers, so a raise never sees it change.
    template <typename Predicate>
    std::shared_ptr<List> LiveCopyWithout(Predicate removed) const {
        auto list = std::make_shared<List>();
        list->reserve(_entries->size() + 1);
        for (const Entry& kept : *_entries) {
            if (kept.IsLive() && !removed(kept)) list->push_back(kept);
        }
        return list;
    }

    std::shared_ptr<const List> _entries = std::make_shared<const List>();
    std::uint64_t _nextId = 1;
};

}  // namespace engine
