#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// A checked reference to a scene object or component that may be destroyed before the holder:
// it tests false once its target is destroyed.
template <typename T>
class Handle final {
public:
    Handle() = default;
    Handle(T* target) : _target(target) {
        if (target != nullptr) _life = target->Life().Watch();
    }
    Handle(T& target) : Handle(&target) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    explicit operator bool() const { return _target != nullptr && !_life.expired(); }
    T* Get() const { return *this ? _target : nullptr; }
    T* operator->() const {
        assert(*this);
        return _target;
    }
    T& operator*() const {
        assert(*this);
        return *_target;
    }
    void Reset() { *this = Handle(); }

    // Identity of the target, valid even after it died (for removing dead entries from lists).
    const T* Address() const { return _target; }
    friend bool operator==(const Handle& a, const Handle& b) { return a._target == b._target; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace engine
