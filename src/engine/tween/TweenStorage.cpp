#include "engine/tween/TweenStorage.h"

namespace engine {

void* TweenStorage::Take() {
    if (_free.empty()) {
        Slot* slab = _slabs.emplace_back(new Slot[SlabSlots]).get();
        // Backwards, so that the slab is taken from its start.
        for (size_t i = SlabSlots; i-- > 0;) _free.push_back(&slab[i]);
    }
    void* slot = _free.back();
    _free.pop_back();
    return slot;
}

}  // namespace engine
