#pragma once

namespace engine {
class Text;
}

namespace Scripts::UI::Displays {

// One zone of the multiplier bar: its label and its multiplier.
struct TextInt {
    engine::Text* text = nullptr;
    float value = 1.0f;
};

}  // namespace Scripts::UI::Displays
