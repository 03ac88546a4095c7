#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

// Draws a unit's health bar in the world: the fill part, `width` wide when full, shrinks toward
// the left with the image's fill amount, and the bar keeps facing the way the camera looks whatever the unit's
// turn.
class WorldBar final : public engine::Component {
public:
    engine::Image* Fill = nullptr;
    float width = 1.0f;

protected:
    // Every frame, after routines: follows the fill amount the rules set this frame.
    void LateStep() override;
};
