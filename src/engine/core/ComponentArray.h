#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace engine {

class Component;

// The components of one object, in the order they were added; they are never taken out. Most
// objects have one, kept in place: a heap block is made only for a second, and doubled when
// full, so that a crowd's parts cost no block each.
class ComponentArray final {
public:
    using Owned = std::unique_ptr<Component>;

    ComponentArray();
    ~ComponentArray();
    ComponentArray(const ComponentArray&) = delete;
    ComponentArray& operator=(const ComponentArray&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Owned* begin() const { return Data(); }
    const Owned* end() const { return Data() + _size; }
    const Owned& operator[](size_t index) const { return Data()[index]; }
    const Owned& back() const { return Data()[_size - 1]; }
    std::reverse_iterator<const Owned*> rbegin() const { return std::make_reverse_iterator(end()); }
    std::reverse_iterator<const Owned*> rend() const { return std::make_reverse_iterator(begin()); }

    void push_back(Owned component);

private:
    const Owned* Data() const { return _size <= 1 ? &_one : _many; }

    void Grow();

    // `_one` while there is at most one component, `_many` from the second on.
    union {
        Owned _one;
        Owned* _many;
    };
    std::uint32_t _size = 0;
};

}  // namespace engine
