/*
 * Builds the checked set of states that an animator plays from. Each state passes through Add,
 * which validates it, rejects an id already taken, sorts its events and keys by time and turns
 * rotation keys into quaternions. Three vectors grow together, so one index reaches a state, its
 * id and its key rotations. Samplers rely on the sorting and on those matching indexes.
 */
#include "engine/anim/AnimatorStates.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void Validate(const AnimatorState& state) {
    const auto refuse = [&](const std::string& why) {
        throw std::invalid_argument("animator state '" + state.name + "': " + why);
    };
    if (state.name.empty()) refuse("the name is empty");
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too; infinity needs the separate test.
    if (!(state.length > 0.0f) || !std::isfinite(state.length)) {
        refuse("the length must be a positive number of seconds");
    }
    for (const ClipEvent& event : state.events) {
        if (!(event.time >= 0.0f && event.time <= state.length)) {
            refuse("event '" + event.handler + "' lies outside the clip");
        }
        if (event.handler.empty()) refuse("an event has no handler name");
    }
    for (const PartTrack& track : state.tracks) {
        if (track.part.empty()) refuse("a track names no part");
        if (track.keys.empty()) refuse("the track of '" + track.part + "' has no keys");
        for (const PartKey& key : track.keys) {
            const bool finite = std::isfinite(key.value.x) && std::isfinite(key.value.y) &&
                                std::isfinite(key.value.z);
            if (!(key.time >= 0.0f && key.time <= state.length) || !finite) {
                refuse("the track of '" + track.part +
                       "' has a key outside the clip or not finite");
            }
        }
    }
}

}  // namespace

AnimatorStates::AnimatorStates(std::vector<AnimatorState> states) {
    for (AnimatorState& state : states) Add(std::move(state));
}

void AnimatorStates::Add(AnimatorState state) {
    Validate(state);
    const StateId id(state.name);
    // Comparing ids catches a repeated name as well as two different names that hash alike, since
    // Find could only ever return the first of them.
    if (Find(id) != nullptr) {
        throw std::invalid_argument("animator state '" + state.name +
                                    "': another state has the same id");
    }
    // A stable sort keeps events of equal time in the order they were given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    for (PartTrack& track : state.tracks) {
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const PartKey& a, const PartKey& b) { return a.time < b.time; });
    }
    // This must follow the sorting: rotation i of a track belongs to key i in time order.
    std::vector<std::vector<glm::quat>>& rotations = _keyRotations.emplace_back();
    for (const PartTrack& track : state.tracks) {
        std::vector<glm::quat>& keys = rotations.emplace_back();
        // A track that does not rotate still keeps its empty row, so that track indexes stay the
        // same in both tables.
        if (track.property != PartProperty::Rotation) continue;
        for (const PartKey& key : track.keys)
            keys.push_back(Transform::EulerToQuaternion(key.value));
    }
    _states.push_back(std::move(state));
    _ids.push_back(id);
}

const AnimatorState* AnimatorStates::Find(StateId id) const {
    const auto found = std::find(_ids.begin(), _ids.end(), id);
    return found == _ids.end() ? nullptr : &_states[static_cast<size_t>(found - _ids.begin())];
}

size_t AnimatorStates::IndexOf(const AnimatorState& state) const {
    // Pointer arithmetic, so the argument must be an element of this set, as Find or operator[]
    // returns it, and not a copy.
    return static_cast<size_t>(&state - _states.data());
}

}  // namespace engine
