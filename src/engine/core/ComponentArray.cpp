#include "engine/core/ComponentArray.h"

#include "engine/core/Component.h"

#include <bit>
#include <utility>

namespace engine {

ComponentArray::ComponentArray() : _one() {}

ComponentArray::~ComponentArray() {
    if (_size <= 1) {
        _one.~Owned();
        return;
    }
    // First to last, as a vector's are.
    for (std::uint32_t i = 0; i < _size; ++i) _many[i].reset();
    delete[] _many;
}

void ComponentArray::push_back(Owned component) {
    if (_size == 0) {
        _one = std::move(component);
        _size = 1;
        return;
    }
    // Full: the one in place, or a heap block of a power of two.
    if (_size == 1 || std::has_single_bit(_size)) Grow();
    _many[_size++] = std::move(component);
}

void ComponentArray::Grow() {
    auto* grown = new Owned[_size * 2];
    if (_size == 1) {
        grown[0] = std::move(_one);
        _one.~Owned();
    } else {
        for (std::uint32_t i = 0; i < _size; ++i) grown[i] = std::move(_many[i]);
        delete[] _many;
    }
    _many = grown;
}

}  // namespace engine
