#pragma once

// Part of the physics world's inside.

#include "engine/core/Handle.h"
#include "engine/physics/TouchingPair.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class ColliderProxy;
class Component;

enum class ContactPhase { Entered, Stayed, Left };

// The trigger contacts of one world and their delivery. Every contact that begins, goes on or
// ends is told to every component of both objects, the earlier registered collider's object
// first. Callbacks may disable, deactivate or destroy colliders while contacts are being told:
// such a collider's contacts end at once, told as left to the objects that had been told they
// began, and nothing more is told about them; destroyed objects are told nothing.
class TriggerContacts final {
public:
    // Calls the receiver's callback of that phase; the caller catches what it throws.
    using Tell = std::function<void(Component& receiver, ContactPhase phase, Collider& other)>;

    explicit TriggerContacts(Tell tell) : _tell(std::move(tell)) {}

    // A contact that ended early, and which of its objects had been told that it began.
    struct Ended {
        Handle<Collider> first;
        Handle<Collider> second;
        bool tellFirst;
        bool tellSecond;
    };
    using Parted = std::vector<Ended>;

    // Takes the pairs that touch after a step, in the order of the first's and then the
    // second's id, and tells every contact that entered, stayed or left since the last one: all
    // that left, then all that entered, then all that stayed.
    void Update(const std::vector<TouchingPair>& touching);
    // Ends the proxy's contacts and returns those that had begun. The proxy may go away then;
    // tell them with TellParted while the colliders are still alive.
    Parted Detach(ColliderProxy& proxy);
    void TellParted(const Parted& parted);

private:
    struct Contact {
        ColliderProxy* first;
        ColliderProxy* second;
        std::uint64_t firstId;
        std::uint64_t secondId;
        ContactPhase phase;
        bool firstTold;   // the first object was told that it began
        bool secondTold;  // the second one was
        bool gone;        // ended; its proxies may be gone too, so they are not read again
    };

    static bool Before(const Contact& a, const Contact& b);
    void Deliver(ContactPhase phase);
    void Enter(size_t index);
    void End(Contact& contact);
    void TellLeft(const Ended& ended);
    template <typename Current>
    void TellOne(Collider& receiver, Collider& other, ContactPhase phase, const Current& current);
    void Compact();

    std::vector<Contact> _contacts;  // in the order of their ids, not gone between updates
    std::vector<Contact> _found;
    std::vector<Contact> _merged;
    int _delivering = 0;
    Tell _tell;
};

}  // namespace engine
