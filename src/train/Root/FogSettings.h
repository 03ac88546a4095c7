#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

// On a location's light set-up: the scene's fog takes this colour whenever it is switched on.
class FogSettings final : public engine::Component {
public:
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Activated() override;
};
