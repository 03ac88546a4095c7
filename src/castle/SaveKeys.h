#pragma once

#include <string_view>

// The castle game's keys in the settings store.
namespace SaveKeys {
inline constexpr std::string_view Level = "LEVEL";
inline constexpr std::string_view Cash = "CASH";
}  // namespace SaveKeys
