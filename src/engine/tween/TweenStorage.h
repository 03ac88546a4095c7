#pragma once

#include "engine/tween/Tween.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Room for the tweens of one service, in slabs of slots that each start a cache line: tweens are
// made and freed by the hundred a second, and the heap's aligned allocations are slow and leave
// it in pieces. A freed slot is the first taken again, while it is likely still in the cache.
class TweenStorage final {
public:
    TweenStorage() = default;
    TweenStorage(const TweenStorage&) = delete;
    TweenStorage& operator=(const TweenStorage&) = delete;

    // Room for one tween, to construct in place.
    void* Take();
    // Room of a tween already destroyed.
    void Give(void* slot) { _free.push_back(slot); }

private:
    struct Slot {
        alignas(Tween) std::byte bytes[sizeof(Tween)];
    };

    static constexpr size_t SlabSlots = 64;

    std::vector<std::unique_ptr<Slot[]>> _slabs;
    std::vector<void*> _free;
};

}  // namespace engine
