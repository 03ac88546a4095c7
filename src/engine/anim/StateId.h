#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// An animator state's name as a number, computed once (32-bit FNV-1a), so that a state is
// looked up without comparing strings. An animator refuses two states with the same id.
class StateId final {
public:
    constexpr StateId() = default;
    constexpr explicit StateId(std::string_view name) : _value(Hash(name)) {}

    constexpr std::uint32_t Value() const { return _value; }
    friend constexpr bool operator==(StateId, StateId) = default;

private:
    static constexpr std::uint32_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    std::uint32_t _value = 0;
};

}  // namespace engine
