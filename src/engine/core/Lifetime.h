#pragma once

#include <memory>

namespace engine {

// The liveness of a scene object or component. Handles watch it; it ends when the owner is
// destroyed, so a handle tests false from then on even while the memory is still held.
class Lifetime final {
public:
    Lifetime() : _token(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> Watch() const { return _token; }
    bool IsAlive() const { return _token != nullptr; }
    void End() { _token.reset(); }

private:
    std::shared_ptr<char> _token;
};

}  // namespace engine
