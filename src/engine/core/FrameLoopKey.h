#pragma once

namespace engine {

namespace testing {
class FrameLoopKeys;
}

// Opens the frame phases of a scene's tweens and routines. Only the frame loop can make one, so
// game code cannot run a phase in the middle of a frame; unit tests that drive one service
// alone get theirs from testing::FrameLoopKeys.
class FrameLoopKey final {
private:
    friend class Application;
    friend class Scene;
    friend class testing::FrameLoopKeys;
    FrameLoopKey() = default;
};

}  // namespace engine
