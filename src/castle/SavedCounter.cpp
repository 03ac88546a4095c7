/*
 * Adds in 64 bits, so the sum cannot overflow before it is clamped: 2147483647 plus 5 is stored as
 * 2147483647.
 */
#include "castle/SavedCounter.h"

#include "engine/prefs/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void AddToSaved(engine::SettingsStore& settings, std::string_view key, int amount) {
    const std::int64_t sum = std::int64_t{settings.GetInt(key, 0)} + amount;
    const std::int64_t low = std::numeric_limits<int>::min();
    const std::int64_t high = std::numeric_limits<int>::max();
    settings.SetInt(key, static_cast<int>(std::clamp(sum, low, high)));
}
