#pragma once

#include <optional>

namespace engine {

// The property a tween drives: it reads its start when the tween starts and writes the value
// for a point of one pass. The tween checks that the target is alive before every call.
class TweenTrack {
public:
    TweenTrack() = default;
    virtual ~TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;

    // Reads the start from the property; called once, when the tween starts.
    virtual void Capture() = 0;
    // Writes the value at eased progress t of a pass: 0 is the start, 1 the end, and the Back
    // eases go beyond both.
    virtual void Apply(float t) = 0;
    // How far one pass goes, for speed-based tweens; none when a speed means nothing here.
    virtual std::optional<float> Distance() const { return std::nullopt; }
};

}  // namespace engine
