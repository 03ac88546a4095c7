#pragma once

namespace engine {

// Picture downloads on worker threads, completed on the main thread.
class Downloads final {
public:
    // Called by the frame loop as a frame begins: runs the completions of finished downloads.
    void DeliverCompleted();
};

}  // namespace engine
