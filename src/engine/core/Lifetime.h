#pragma once

#include <memory>

namespace engine {

// The liveness of a scene object or component. Handles watch it; it ends when the owner is
// destroyed, so a handle tests false from then on even while the memory is still held. The
// token that handles watch is made by the first of them: most parts of a scene are never
// watched and cost no allocation.
class Lifetime final {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> Watch() const {
        if (!IsAlive()) return {};
        if (_token == nullptr) _token = std::make_shared<char>();
        return _token;
    }
    bool IsAlive() const { return _token.get() != &Ended; }
    // Expires the watchers' token; the ended state is a pointer to a marker that owns nothing.
    void End() { _token = std::shared_ptr<char>(std::shared_ptr<char>(), &Ended); }

private:
    static inline char Ended = 0;
    mutable std::shared_ptr<char> _token;
};

}  // namespace engine
