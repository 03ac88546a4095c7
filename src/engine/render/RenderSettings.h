#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class FogMode {
    // From none at FogStart to full at FogEnd, in camera distance.
    Linear,
    // 1 - exp(-density * distance).
    Exponential,
    // 1 - exp(-(density * distance)^2).
    ExponentialSquared,
};

// The look of the whole scene: fog and ambient light. A scene builder adds one to a scene
// object; the renderer reads the first active one (Scene::FindFirst<RenderSettings>()), and
// the defaults below (no fog) when there is none. Game code changes the scene's fog by
// finding it the same way.
class RenderSettings final : public Component {
public:
    bool FogEnabled() const { return _fogEnabled; }
    void SetFogEnabled(bool enabled) { _fogEnabled = enabled; }
    Color FogColor() const { return _fogColor; }
    void SetFogColor(Color color) { _fogColor = color; }
    FogMode GetFogMode() const { return _fogMode; }
    void SetFogMode(FogMode mode) { _fogMode = mode; }
    float FogDensity() const { return _fogDensity; }
    void SetFogDensity(float density) { _fogDensity = density; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    void SetFogDistances(float start, float end) {
        _fogStart = start;
        _fogEnd = end;
    }
    Color AmbientLight() const { return _ambientLight; }
    void SetAmbientLight(Color color) { _ambientLight = color; }

private:
    bool _fogEnabled = false;
    Color _fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode _fogMode = FogMode::ExponentialSquared;
    float _fogDensity = 0.01f;
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    Color _ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
