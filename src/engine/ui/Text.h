#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace engine {

// A label drawn in its rect. Labels sit on top of what they describe, so by default they are
// not raycast targets and a press on a button's label reaches the button's image below.
class Text final : public Graphic {
public:
    enum class Alignment {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    };

    Text() : Graphic(Colors::Black, false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Canvas units; negative sizes become 0.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    float _fontSize = 40.0f;
    Alignment _alignment = Alignment::Center;
};

}  // namespace engine
