#pragma once

#include "engine/core/Component.h"

namespace app {

// Turns its object about the world's up axis at a steady rate, to show that a scene is alive.
class Turntable final : public engine::Component {
public:
    explicit Turntable(float degreesPerSecond) : _degreesPerSecond(degreesPerSecond) {}

protected:
    // Every frame: turns by the frame's share of the rate.
    void Step() override;

private:
    float _degreesPerSecond;
};

}  // namespace app
