#pragma once

namespace engine {

// The pointer (mouse or touch) as the front end or a script reports it.
class Input final {
public:
    // Called by the frame loop as a frame ends: "this frame" flags fall back.
    void EndFrame();
};

}  // namespace engine
