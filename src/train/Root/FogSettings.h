#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

// On a location's light set-up: the scene's fog takes this colour whenever it is switched on.
class FogSettings final : public engine::Component {
public:
    struct Settings {
        engine::Color fogColor{};
    };

    explicit FogSettings(const Settings& settings) : settings(settings) {}

    const Settings settings;

protected:
    void Activated() override;
};
