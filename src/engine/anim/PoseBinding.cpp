/*
 * Turns animator clips into local transforms of the parts under an object. Bind resolves each
 * state's tracks to channels, one per pair of part and property, and records each channel's rest
 * value. Apply then evaluates one or two states into value arrays indexed by channel, blends them
 * and writes the result to the parts still alive. Bind has to run first with the same states,
 * since Apply indexes the bound tracks by state number.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

void PoseBinding::Bind(SceneObject& root, const AnimatorStates& states) {
    _channels.clear();
    _tracks.assign(states.All().size(), {});
    for (size_t state = 0; state < states.All().size(); ++state) {
        const std::vector<PartTrack>& tracks = states[state].tracks;
        for (size_t track = 0; track < tracks.size(); ++track) {
            Transform* part = root.GetTransform().Find(tracks[track].part);
            if (part == nullptr) {
                Log::Error("animator of '{}': state '{}' moves a part '{}' that is not there",
                           root.Name(), states[state].name, tracks[track].part);
                continue;
            }
            // Keeps the track's own index, because skipped tracks make positions in this list
            // differ from those in the state's tracks.
            _tracks[state].push_back({ChannelOf(*part, tracks[track].property), track});
        }
    }
    _bound = true;
}

// Tracks of different states that move the same property of the same part share a channel, which
// is what lets a fade blend them: if states 0 and 1 both rotate one part, both tracks get the same
// index.
size_t PoseBinding::ChannelOf(Transform& part, PartProperty property) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].part.Get() == &part.Object() && _channels[i].property == property) {
            return i;
        }
    }
    // Read from the transform as it stands now, so binding again after a pose takes that pose as
    // rest. A rotation channel gets the scale here, which Show never reads for it.
    const glm::vec3 rest =
        property == PartProperty::Position ? part.LocalPosition() : part.LocalScale();
    _channels.push_back({Handle<SceneObject>(part.Object()), property, rest, part.LocalRotation()});
    return _channels.size() - 1;
}

void PoseBinding::Evaluate(const AnimatorStates& states, Sample sample,
                           std::vector<Value>& values) const {
    // Overwrites every entry, as the reused buffers still hold values from an earlier call.
    for (size_t i = 0; i < _channels.size(); ++i) {
        values[i] = {_channels[i].restVector, _channels[i].restRotation};
    }
    const std::vector<PartTrack>& tracks = states[sample.state].tracks;
    for (const BoundTrack& bound : _tracks[sample.state]) {
        const PartTrack& track = tracks[bound.track];
        Value& value = values[bound.channel];
        if (track.property == PartProperty::Rotation) {
            value.rotation =
                track.SampleRotation(sample.time, states.KeyRotations(sample.state, bound.track));
        } else {
            value.vector = track.SampleVector(sample.time);
        }
    }
}

void PoseBinding::Apply(const AnimatorStates& states, Sample from, const Sample* to,
                        float weight) const {
    if (_channels.empty()) return;
    // Shared by every binding, as a pose is shown as soon as it is worked out: a crowd's
    // animators keep no buffers of their own.
    thread_local std::vector<Value> fromValues;
    thread_local std::vector<Value> toValues;
    fromValues.resize(_channels.size());
    Evaluate(states, from, fromValues);
    if (to != nullptr) {
        toValues.resize(_channels.size());
        Evaluate(states, *to, toValues);
    }
    for (size_t i = 0; i < _channels.size(); ++i) {
        SceneObject* part = _channels[i].part.Get();
        // A part destroyed since Bind is skipped; its channel stays, so the other indices remain
        // valid.
        if (part == nullptr) continue;
        Value value = fromValues[i];
        if (to != nullptr) {
            // With weight 0.25, a value going from 2 to 4 shows 2.5.
            value.vector = glm::mix(value.vector, toValues[i].vector, weight);
            value.rotation = glm::slerp(value.rotation, toValues[i].rotation, weight);
        }
        Show(part->GetTransform(), _channels[i].property, value);
    }
}

void PoseBinding::Show(Transform& transform, PartProperty property, const Value& value) {
    switch (property) {
        case PartProperty::Position:
            if (transform.LocalPosition() != value.vector) transform.SetLocalPosition(value.vector);
            break;
        case PartProperty::Rotation: {
            // Normalised before comparing, so the test uses the very rotation that would be set.
            const glm::quat rotation = glm::normalize(value.rotation);
            if (transform.LocalRotation() != rotation) transform.SetLocalRotation(rotation);
            break;
        }
        case PartProperty::Scale:
            if (transform.LocalScale() != value.vector) transform.SetLocalScale(value.vector);
            break;
    }
}

}  // namespace engine
