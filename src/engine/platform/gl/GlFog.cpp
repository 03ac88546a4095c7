/*
 * Fog reaches the shaders by two routes: Define fixes the formula when a program is compiled, and
 * Apply uploads the numbers that formula works with. Both follow the mode, so a define and its
 * factors must change together.
 */
#include "engine/platform/gl/GlFog.h"

#include "engine/platform/gl/GlShader.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::string_view GlFog::Define(std::optional<FogMode> mode) {
    if (!mode) return {};
    switch (*mode) {
        case FogMode::Linear:
            return "#define FOG_LINEAR\n";
        case FogMode::Exponential:
            return "#define FOG_EXPONENTIAL\n";
        case FogMode::ExponentialSquared:
            return "#define FOG_EXPONENTIAL_SQUARED\n";
    }
    return {};
}

glm::vec2 GlFog::Factors(const SceneView& view) {
    if (!view.fog) return glm::vec2(0.0f);
    switch (*view.fog) {
        case FogMode::Linear: {
            // (distance - start) / (end - start), as one multiply-add.
            const float scale = 1.0f / std::max(view.fogEnd - view.fogStart, 1e-4f);
            // Start 10 and end 30 give scale 0.05 and offset -0.5, so distance 20 is half fogged;
            // the shader clamps the rest. An end at or before the start makes a steep ramp instead
            // of a division by zero.
            return {scale, -view.fogStart * scale};
        }
        case FogMode::Exponential:
            // exp(-d x) = exp2(-d x / ln 2).
            return {view.fogDensity / std::numbers::ln2_v<float>, 0.0f};
        case FogMode::ExponentialSquared:
            // exp(-(d x)^2) = exp2(-(d x / sqrt(ln 2))^2).
            return {view.fogDensity / std::sqrt(std::numbers::ln2_v<float>), 0.0f};
    }
    return glm::vec2(0.0f);
}

void GlFog::Apply(const GlShader& shader, const SceneView& view) {
    glUniform3f(shader.Uniform("u_fogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    const glm::vec2 factors = Factors(view);
    glUniform2f(shader.Uniform("u_fog"), factors.x, factors.y);
}

}  // namespace engine
