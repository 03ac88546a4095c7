#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one gate for addresses that the game hands to the network or to the system: an http or
// https address with a host, without spaces or control characters.
class WebAddress final {
public:
    static constexpr size_t MaxLength = 8192;

    // Why `address` is refused, naming it; nothing when it is acceptable.
    static std::optional<std::string> Problem(std::string_view address);
};

}  // namespace engine
