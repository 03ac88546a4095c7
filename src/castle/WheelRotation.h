#pragma once

#include "engine/core/Component.h"

// Turns its object about its own forward axis at a constant speed: the spin panel's decoration.
class WheelRotation final : public engine::Component {
public:
    struct Settings {
        float speed = 50.0f;  // degrees per second
    };

    explicit WheelRotation(const Settings& settings) : settings(settings) {}

    const Settings settings;

protected:
    // Every frame: the turn of this frame's time.
    void Step() override;
};
