#pragma once

#include "engine/render/RenderSettings.h"

#include <optional>
#include <string_view>

namespace engine {

class GlShader;
struct SceneView;

// The scene's fog in GLSL, shared by the shaders of the 3D pass: their fragment stage starts
// with the mode's Define, then Source, calls Fogged(colour, distance to the camera), and Apply
// sets its uniforms. Without a define the fog is off.
class GlFog final {
public:
    static constexpr std::string_view Source = R"(
uniform vec3 u_fogColor;
uniform float u_fogDensity;
uniform float u_fogStart;
uniform float u_fogEnd;

float FogAmount(float distance) {
#if defined(FOG_LINEAR)
    return clamp((distance - u_fogStart) / max(u_fogEnd - u_fogStart, 1e-4), 0.0, 1.0);
#elif defined(FOG_EXPONENTIAL)
    return 1.0 - exp(-u_fogDensity * distance);
#elif defined(FOG_EXPONENTIAL_SQUARED)
    float x = u_fogDensity * distance;
    return 1.0 - exp(-x * x);
#else
    return 0.0;
#endif
}

vec3 Fogged(vec3 color, float distance) {
    return mix(color, u_fogColor, FogAmount(distance));
}
)";

    // The line that picks the mode's formula in Source; empty without fog.
    static std::string_view Define(std::optional<FogMode> mode);
    // The shader must be in use.
    static void Apply(const GlShader& shader, const SceneView& view);
};

}  // namespace engine
