/*
 * Turns each step's sorted touching pairs into entered, stayed and left callbacks by merging them
 * with the contacts kept from the step before. Callbacks can end contacts while the list is being
 * walked, so an ended contact is just marked gone, and Compact erases it once no delivery is
 * running. Removing a collider takes two calls: Detach ends its contacts while the proxy still
 * exists, and TellParted tells of them afterwards through handles. Update must not be called from
 * a callback.
 */
#include "engine/physics/TriggerContacts.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <utility>

namespace engine {
namespace {

const char* CallbackName(ContactPhase phase) {
    switch (phase) {
        case ContactPhase::Entered:
            return "TriggerEntered";
        case ContactPhase::Stayed:
            return "TriggerStayed";
        case ContactPhase::Left:
            return "TriggerLeft";
    }
    return "Trigger";
}

}  // namespace

// Compares ids alone, without visiting a proxy: (2, 9) comes before (3, 4).
bool TriggerContacts::Before(const Contact& a, const Contact& b) {
    return std::tie(a.firstId, a.secondId) < std::tie(b.firstId, b.secondId);
}

void TriggerContacts::Update(const std::vector<TouchingPair>& touching) {
    assert(_delivering == 0);
    Compact();  // contacts a removal ended without telling
    std::vector<Contact>& now = _found;
    now.clear();
    for (const TouchingPair& pair : touching) {
        now.push_back({pair.first, pair.second, pair.firstId, pair.secondId, ContactPhase::Entered,
                       false, false, false});
    }
    assert(std::is_sorted(now.begin(), now.end(), Before));

    // Both lists are in id order, so one pass pairs them up: old (1,2), (1,5) against found (1,5),
    // (3,4) gives (1,2) left, (1,5) stayed and (3,4) entered.
    _merged.clear();
    auto old = _contacts.begin();
    auto found = now.begin();
    while (old != _contacts.end() || found != now.end()) {
        if (found == now.end() || (old != _contacts.end() && Before(*old, *found))) {
            old->phase = ContactPhase::Left;
            _merged.push_back(*old++);
        } else if (old == _contacts.end() || Before(*found, *old)) {
            // Counted on both proxies and taken back in End, which lets Detach return early for a
            // proxy without contacts.
            found->first->AddContact();
            found->second->AddContact();
            _merged.push_back(*found++);
        } else {
            // The old entry is kept, not the found one, because it carries the told flags.
            old->phase = ContactPhase::Stayed;
            _merged.push_back(*old++);
            ++found;
        }
    }
    // Done before any callback, so that a Detach made from one searches the new contacts.
    std::swap(_contacts, _merged);

    // A counter, not a flag: a callback that removes a collider gets to TellParted, which counts
    // up again inside this delivery.
    ++_delivering;
    Deliver(ContactPhase::Left);
    Deliver(ContactPhase::Entered);
    Deliver(ContactPhase::Stayed);
    --_delivering;
    Compact();
}

TriggerContacts::Parted TriggerContacts::Detach(ColliderProxy& proxy) {
    Parted parted;
    if (proxy.ContactCount() == 0) return parted;
    for (Contact& contact : _contacts) {
        if (contact.gone || (contact.first != &proxy && contact.second != &proxy)) continue;
        // A contact that nobody has been told of yet ends silently.
        if (contact.firstTold || contact.secondTold) {
            parted.push_back({contact.first->Owner(), contact.second->Owner(), contact.firstTold,
                              contact.secondTold});
        }
        End(contact);
    }
    return parted;
}

void TriggerContacts::TellParted(const Parted& parted) {
    ++_delivering;
    for (const Ended& ended : parted) TellLeft(ended);
    --_delivering;
    Compact();
}

void TriggerContacts::Deliver(ContactPhase phase) {
    // No contact is added or erased while delivering, so indices stay put.
    for (size_t i = 0; i < _contacts.size(); ++i) {
        Contact& contact = _contacts[i];
        if (contact.phase != phase || contact.gone) continue;
        switch (phase) {
            case ContactPhase::Entered:
                Enter(i);
                break;
            case ContactPhase::Stayed: {
                // Most contacts go on with nobody listening: asked of the objects, which the
                // proxies know, that costs no visit to the colliders.
                const auto current = [this, i] { return !_contacts[i].gone; };
                if (contact.first->Object()._hearsTriggers) {
                    TellOne(contact.first->Owner(), contact.second->Owner(), phase, current);
                }
                // The first object's callback may have ended the contact, so `current` comes
                // before any read through its proxies.
                if (current() && contact.second->Object()._hearsTriggers) {
                    TellOne(contact.second->Owner(), contact.first->Owner(), phase, current);
                }
                break;
            }
            case ContactPhase::Left: {
                // Handles are taken before the callbacks, which may free the proxies. Both sides
                // count as told, since the contact entered in an earlier update.
                const Ended ended{contact.first->Owner(), contact.second->Owner(), true, true};
                End(contact);
                TellLeft(ended);
                break;
            }
        }
    }
}

void TriggerContacts::Enter(size_t index) {
    const auto current = [this, index] { return !_contacts[index].gone; };
    Collider& first = _contacts[index].first->Owner();
    Collider& second = _contacts[index].second->Owner();
    // Set before the call: if the callback ends the contact, Detach then reports that the first
    // object is owed a leave and the second is not.
    _contacts[index].firstTold = true;
    TellOne(first, second, ContactPhase::Entered, current);
    if (!current()) return;
    _contacts[index].secondTold = true;
    TellOne(second, first, ContactPhase::Entered, current);
}

// Needs both proxies alive and runs once per contact, or their counts would go wrong.
void TriggerContacts::End(Contact& contact) {
    contact.gone = true;
    contact.first->DropContact();
    contact.second->DropContact();
}

void TriggerContacts::TellLeft(const Ended& ended) {
    const auto current = [&] { return ended.first && ended.second; };
    if (ended.tellFirst && current()) {
        TellOne(*ended.first, *ended.second, ContactPhase::Left, current);
    }
    if (ended.tellSecond && current()) {
        TellOne(*ended.second, *ended.first, ContactPhase::Left, current);
    }
}

// `current` says whether the contact may still be told, and so whether both colliders are
// alive: it is checked before every call, as the call before may have ended it.
template <typename Current>
void TriggerContacts::TellOne(Collider& receiver, Collider& other, ContactPhase phase,
                              const Current& current) {
    if (!current()) return;
    SceneObject& object = receiver.GetObject();
    const size_t count = object.Components().size();  // components added meanwhile wait
    for (size_t i = 0; i < count && current(); ++i) {
        Component& component = *object.Components()[i];
        if (component.SwitchedOff() || (component._phases & Component::TriggerPhase) == 0) {
            continue;
        }
        Guarded(object.Name(), CallbackName(phase), [&] { _tell(component, phase, other); });
    }
}

// Waits for the outermost delivery to finish, as Deliver and Enter hold indices into _contacts.
// Erasing keeps the id order that the next merge relies on.
void TriggerContacts::Compact() {
    if (_delivering == 0) std::erase_if(_contacts, [](const Contact& c) { return c.gone; });
}

}  // namespace engine
