#pragma once

#include "engine/core/FrameLoopKey.h"

namespace engine::testing {

// For unit tests that drive one service's frame phase alone, outside the frame loop.
class FrameLoopKeys final {
public:
    static FrameLoopKey Make() { return {}; }
};

}  // namespace engine::testing
