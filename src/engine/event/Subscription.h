#pragma once

#include <cstdint>

namespace engine {

// The token of one event subscription, to unsubscribe it.
class Subscription final {
public:
    Subscription() = default;
    explicit operator bool() const { return _id != 0; }
    friend bool operator==(Subscription, Subscription) = default;

private:
    template <typename Owner, typename... Args>
    friend class Event;
    explicit Subscription(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

}  // namespace engine
