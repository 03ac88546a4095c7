#pragma once

#include "engine/anim/PartTrack.h"

#include <string>
#include <vector>

namespace engine {

// A moment in a clip that calls the handler of that name exposed by a component on the
// animator's object (Component::ExposeMethod).
struct ClipEvent {
    // Seconds from the clip's start, within its length.
    float time = 0.0f;
    std::string handler;
};

// One state of an animator: the clip it plays, its events and how it moves the figure's parts.
struct AnimatorState {
    std::string name;
    // Seconds of one pass of the clip.
    float length = 1.0f;
    bool looping = false;
    std::vector<ClipEvent> events;
    std::vector<PartTrack> tracks;
};

}  // namespace engine
