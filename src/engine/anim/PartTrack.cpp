/*
 * Samples a track at a time: a binary search picks the keys on either side, and their values are
 * blended by how far the time lies between them.
 */
#include "engine/anim/PartTrack.h"

#include <algorithm>

namespace engine {
namespace {

// The keys either side of the time and how far between them it lies.
struct Between {
    const PartKey* from;
    const PartKey* to;
    float t;
};

// Needs at least one key, sorted by time. With keys at 0, 1 and 3, time 1.5 gives the keys at 1
// and 3 with t = 0.5 / 2 = 0.25.
Between Find(const std::vector<PartKey>& keys, float time) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float at, const PartKey& key) { return at < key.time; });
    if (next == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (next == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const PartKey& from = *(next - 1);
    // Here from.time <= time < next->time, so the divisor is above zero even when several keys
    // share a time.
    return {&from, &*next, (time - from.time) / (next->time - from.time)};
}

}  // namespace

glm::vec3 PartTrack::SampleVector(float time) const {
    const Between between = Find(keys, time);
    return glm::mix(between.from->value, between.to->value, between.t);
}

glm::quat PartTrack::SampleRotation(float time, const std::vector<glm::quat>& keyRotations) const {
    const Between between = Find(keys, time);
    // The key's place in `keys` picks its rotation, so `keyRotations` must have the same order and
    // length.
    const auto at = [&](const PartKey* key) { return keyRotations[size_t(key - keys.data())]; };
    return glm::slerp(at(between.from), at(between.to), between.t);
}

}  // namespace engine
