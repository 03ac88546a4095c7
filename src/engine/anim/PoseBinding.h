#pragma once

#include "engine/anim/AnimatorStates.h"
#include "engine/anim/PartTrack.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class SceneObject;
class Transform;

// The parts that an animator's states move, found once under the animated object, with the
// values each part had then (its rest pose). A pose sets every bound value: a state that does
// not move a value moved by another shows it at rest, so that a fade from a state that swings
// the arms to one that does not brings the arms back.
class PoseBinding final {
public:
    // One state's clip at a time of it (seconds into its current pass).
    struct Sample {
        size_t state;
        float time;
    };

    // A part that is not there is logged as an error once, and its tracks are left out.
    void Bind(SceneObject& root, const AnimatorStates& states);
    bool IsBound() const { return _bound; }
    void Unbind() { _bound = false; }

    // `to` blended over `from` by `weight` (0 shows `from` alone). A part already showing its
    // value is left as it is, so that a still pose costs its transforms nothing.
    void Apply(const AnimatorStates& states, Sample from, const Sample* to, float weight) const;

private:
    // One local value of one part.
    struct Channel {
        Handle<SceneObject> part;
        PartProperty property;
        glm::vec3 restVector;
        glm::quat restRotation;
    };
    struct BoundTrack {
        size_t channel;
        size_t track;
    };
    struct Value {
        glm::vec3 vector;
        glm::quat rotation;
    };

    size_t ChannelOf(Transform& part, PartProperty property);
    // Every channel at rest, then the state's tracks over it.
    void Evaluate(const AnimatorStates& states, Sample sample, std::vector<Value>& values) const;
    static void Show(Transform& transform, PartProperty property, const Value& value);

    std::vector<Channel> _channels;
    // Per state, the tracks whose part was found.
    std::vector<std::vector<BoundTrack>> _tracks;
    bool _bound = false;
};

}  // namespace engine
