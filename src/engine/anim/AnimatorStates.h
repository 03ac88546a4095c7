#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/anim/StateId.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace engine {

// An animator's states, checked and with their events and keys sorted by time. Once built it
// does not change, so that every animator made from one template can share it.
class AnimatorStates final {
public:
    AnimatorStates() = default;
    // Throws as Add does.
    explicit AnimatorStates(std::vector<AnimatorState> states);

    // Throws std::invalid_argument for an empty name, a name whose id another state has, a
    // length that is not positive and finite, an event outside the clip or without handler, or
    // a track without part or keys, or with a key outside the clip or not finite.
    void Add(AnimatorState state);

    bool Empty() const { return _states.empty(); }
    const std::vector<AnimatorState>& All() const { return _states; }
    const AnimatorState& operator[](size_t index) const { return _states[index]; }
    StateId IdOf(size_t index) const { return _ids[index]; }
    // The state of that id, or null.
    const AnimatorState* Find(StateId id) const;
    size_t IndexOf(const AnimatorState& state) const;
    // The keys of a state's track as rotations, turned from Euler angles once here rather than
    // every frame (empty for a track that does not rotate).
    const std::vector<glm::quat>& KeyRotations(size_t state, size_t track) const {
        return _keyRotations[state][track];
    }

private:
    std::vector<AnimatorState> _states;
    std::vector<StateId> _ids;
    // Per state, per track.
    std::vector<std::vector<std::vector<glm::quat>>> _keyRotations;
};

using SharedAnimatorStates = std::shared_ptr<const AnimatorStates>;

}  // namespace engine
