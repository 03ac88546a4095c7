#pragma once

#include <memory>

namespace engine {

// The liveness of a scene object or component. Handles watch it; it ends when the owner is
// destroyed, so a handle tests false from then on even while the memory is still held. The
// token that handles watch is made by the first of them: most parts of a scene are never
// watched and cost no allocation, and a lifetime is one pointer.
class Lifetime final {
public:
    class Watcher;

private:
    // Keeps itself while the owner lives: the watchers' weak pointers expire when it lets go.
    // Made value-initialized, with no watcher.
    struct Token {
        std::shared_ptr<Token> self;
        Watcher* firstWatcher;
    };

public:
    // Watches a lifetime as a weak pointer from Watch() does, for a watcher that asks every
    // frame: the lifetime tells it of its end, so that asking reads the watcher alone rather
    // than the token's count, a line of its own elsewhere.
    class Watcher final {
    public:
        explicit Watcher(const Lifetime& life) { life.Link(*this); }
        ~Watcher() { Unlink(); }
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;

        bool Expired() const { return _token == nullptr || _token == &Ended; }
        // As the weak pointers of the two compare as owners: the same living lifetime, or
        // one ended when this was made and any ended one.
        bool Watches(const Lifetime& life) const {
            return _token != nullptr && _token == life._token;
        }

    private:
        friend class Lifetime;

        void Unlink() {
            if (_link == nullptr) return;
            *_link = _next;
            if (_next != nullptr) _next->_link = _link;
        }

        // The watched token; Ended when made on an ended lifetime, null once it ended later.
        Token* _token = nullptr;
        Watcher* _next = nullptr;
        // What points at this in the token's list (its first or the previous watcher's next).
        Watcher** _link = nullptr;
    };

    Lifetime() = default;
    ~Lifetime() { Release(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> Watch() const {
        if (!IsAlive()) return {};
        return MadeToken().self;
    }
    bool IsAlive() const { return _token != &Ended; }
    // Expires the watchers' token.
    void End() {
        Release();
        _token = &Ended;
    }

private:
    Token& MadeToken() const {
        if (_token == nullptr) {
            auto token = std::make_shared<Token>();
            token->self = token;
            _token = token.get();
        }
        return *_token;
    }
    void Link(Watcher& watcher) const {
        if (!IsAlive()) {
            watcher._token = &Ended;
            return;
        }
        Token& token = MadeToken();
        watcher._token = &token;
        watcher._next = token.firstWatcher;
        if (watcher._next != nullptr) watcher._next->_link = &watcher._next;
        watcher._link = &token.firstWatcher;
        token.firstWatcher = &watcher;
    }
    void Release() {
        if (_token == nullptr || _token == &Ended) return;
        for (Watcher* watcher = _token->firstWatcher; watcher != nullptr;) {
            Watcher* next = watcher->_next;
            watcher->_token = nullptr;
            watcher->_next = nullptr;
            watcher->_link = nullptr;
            watcher = next;
        }
        _token->firstWatcher = nullptr;
        // The token goes with its last strong pointer, at the end of this scope.
        const std::shared_ptr<Token> last = std::move(_token->self);
    }

    static inline Token Ended;
    mutable Token* _token = nullptr;
};

}  // namespace engine
