#pragma once

namespace engine {

class ColliderProxy;

// Two registered colliders whose shapes touch, the earlier registered one first.
struct TouchingPair {
    ColliderProxy* first;
    ColliderProxy* second;
};

}  // namespace engine
