#pragma once

#include <string_view>

namespace engine {

class GlShader;
struct SceneView;

// The scene's fog in GLSL, shared by the shaders of the 3D pass: their fragment stage starts
// with Source, calls FogAmount(distance to the camera), and Apply sets its uniforms.
class GlFog final {
public:
    static constexpr std::string_view Source = R"(
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
uniform float u_fogStart;
uniform float u_fogEnd;

float FogAmount(float distance) {
    if (u_fogMode == 1) {
        return clamp((distance - u_fogStart) / max(u_fogEnd - u_fogStart, 1e-4), 0.0, 1.0);
    }
    if (u_fogMode == 2) return 1.0 - exp(-u_fogDensity * distance);
    if (u_fogMode == 3) {
        float x = u_fogDensity * distance;
        return 1.0 - exp(-x * x);
    }
    return 0.0;
}

vec3 Fogged(vec3 color, float distance) {
    return mix(color, u_fogColor, FogAmount(distance));
}
)";

    // The shader must be in use.
    static void Apply(const GlShader& shader, const SceneView& view);
};

}  // namespace engine
