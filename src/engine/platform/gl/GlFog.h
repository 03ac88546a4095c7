#pragma once

#include "engine/render/RenderSettings.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

class GlShader;
struct SceneView;

// The scene's fog in GLSL, shared by the shaders of the 3D pass: their fragment stage starts
// with the mode's Define, then Source, calls Fogged(colour, distance to the camera), and Apply
// sets its uniforms. Without a define the fog is off and the distance is not even worked out.
class GlFog final {
public:
    static constexpr std::string_view Source = R"(
uniform vec3 u_fogColor;
// The mode's factors, worked out once by Apply: linear, the distance's scale and offset;
// exponential, the density over ln 2, for exp2; squared, the density times the root of that.
uniform vec2 u_fog;

#if defined(FOG_LINEAR) || defined(FOG_EXPONENTIAL) || defined(FOG_EXPONENTIAL_SQUARED)
float FogAmount(float distance) {
#if defined(FOG_LINEAR)
    return clamp(distance * u_fog.x + u_fog.y, 0.0, 1.0);
#elif defined(FOG_EXPONENTIAL)
    return 1.0 - exp2(-u_fog.x * distance);
#else
    float x = u_fog.x * distance;
    return 1.0 - exp2(-x * x);
#endif
}

vec3 Fogged(vec3 color, float distance) {
    return mix(color, u_fogColor, FogAmount(distance));
}
#else
vec3 Fogged(vec3 color, float distance) {
    return color;
}
#endif
)";

    // The line that picks the mode's formula in Source; empty without fog.
    static std::string_view Define(std::optional<FogMode> mode);
    // The u_fog factors of the view's fog: zero without fog.
    static glm::vec2 Factors(const SceneView& view);
    // The shader must be in use.
    static void Apply(const GlShader& shader, const SceneView& view);
};

}  // namespace engine
