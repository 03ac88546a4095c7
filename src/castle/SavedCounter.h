#pragma once

#include <string_view>

namespace engine {
class SettingsStore;
}

// Adds to a saved integer ("CASH", "LEVEL"), read just before the write. A stored value near
// the integer's limit stops there instead of wrapping round.
void AddToSaved(engine::SettingsStore& settings, std::string_view key, int amount);
