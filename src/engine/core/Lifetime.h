#pragma once

#include <memory>

namespace engine {

// The liveness of a scene object or component. Handles watch it; it ends when the owner is
// destroyed, so a handle tests false from then on even while the memory is still held. The
// token that handles watch is made by the first of them: most parts of a scene are never
// watched and cost no allocation, and a lifetime is one pointer.
class Lifetime final {
public:
    Lifetime() = default;
    ~Lifetime() { Release(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> Watch() const {
        if (!IsAlive()) return {};
        if (_token == nullptr) {
            auto token = std::make_shared<Token>();
            token->self = token;
            _token = token.get();
        }
        return _token->self;
    }
    bool IsAlive() const { return _token != &Ended; }
    // Expires the watchers' token.
    void End() {
        Release();
        _token = &Ended;
    }

private:
    // Keeps itself while the owner lives: the watchers' weak pointers expire when it lets go.
    struct Token {
        std::shared_ptr<Token> self;
    };

    void Release() {
        if (_token == nullptr || _token == &Ended) return;
        // The token goes with its last strong pointer, at the end of this scope.
        const std::shared_ptr<Token> last = std::move(_token->self);
    }

    static inline Token Ended;
    mutable Token* _token = nullptr;
};

}  // namespace engine
