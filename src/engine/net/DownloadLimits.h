#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

// Bounds on every picture download, so that a slow, huge or hostile server costs the game
// little: a failed download, never a hang or a flood of memory.
struct DownloadLimits {
    std::chrono::milliseconds connectTimeout{5000};
    // From the request to the last byte, redirects included.
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBytes = 8 * 1024 * 1024;
    long maxRedirects = 3;
    // Width times height of the decoded picture (4 bytes each), checked before decoding.
    long long maxPixels = 4096LL * 4096LL;
};

}  // namespace engine
