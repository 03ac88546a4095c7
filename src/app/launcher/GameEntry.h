#pragma once

#include "engine/render/Color.h"

#include <array>
#include <string_view>

namespace app {

// A game the launcher offers: the scene it opens, its title and its colour.
struct GameEntry {
    std::string_view scene;
    std::string_view title;
    engine::Color color;
};

inline constexpr std::string_view LauncherScene = "launcher";
// The text size of the launcher's and placeholders' buttons.
inline constexpr float MenuButtonFontSize = 80.0f;

inline constexpr std::array<GameEntry, 2> Games{{
    {"train", "Train Defence", {0.93f, 0.52f, 0.16f, 1.0f}},
    {"castle", "Castle Battle", {0.29f, 0.47f, 0.93f, 1.0f}},
}};

}  // namespace app
