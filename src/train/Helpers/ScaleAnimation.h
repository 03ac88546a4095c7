#pragma once

#include "engine/core/Component.h"

namespace Scripts::Helpers {

// Pulses the object's scale for ever on real time, so it goes on while the game is paused.
class ScaleAnimation final : public engine::Component {
public:
    struct Settings {
        float maxScale = 1.0f;        // factor at the peak
        float animationSpeed = 1.0f;  // seconds of a whole pulse
    };

    explicit ScaleAnimation(const Settings& settings) : settings(settings) {}

    const Settings settings;

protected:
    void Started() override;

private:
};

}  // namespace Scripts::Helpers
