#pragma once

#include <cstdint>

namespace engine {

class ColliderProxy;

// Two registered colliders whose shapes touch, the earlier registered one first, with their ids
// so that ordering pairs visits neither.
struct TouchingPair {
    ColliderProxy* first;
    ColliderProxy* second;
    std::uint64_t firstId;
    std::uint64_t secondId;
};

}  // namespace engine
