/*
 * Stores the font size, with NaN and negative sizes turned into 0.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

void Text::SetFontSize(float size) {
    _fontSize = std::isnan(size) || size < 0.0f ? 0.0f : size;
}

}  // namespace engine
