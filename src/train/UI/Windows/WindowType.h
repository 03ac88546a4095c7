#pragma once

#include <cstdint>

namespace Scripts::UI::Windows {

// Index into the window list.
enum class WindowType : std::int32_t {
    PrepareToLevel = 0,
    Game = 1,
    Results = 2,
    Loading = 3,  // declared; nothing switches to it (the loading cover is its own group)
};

}  // namespace Scripts::UI::Windows
