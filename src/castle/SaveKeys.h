/*
 * Names the entries that hold progress and switches between runs. The strings are the stored form,
 * so after changing one, values saved under the old key are no longer found.
 */
#pragma once

#include <string_view>

// The castle game's keys in the settings store.
namespace SaveKeys {
inline constexpr std::string_view Level = "LEVEL";
inline constexpr std::string_view Cash = "CASH";
inline constexpr std::string_view FirstSpine = "FirstSpine";
inline constexpr std::string_view SpineDone = "SpineDone";
inline constexpr std::string_view CurrentTime = "currentTime";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Vibration = "Vibration";
}  // namespace SaveKeys
