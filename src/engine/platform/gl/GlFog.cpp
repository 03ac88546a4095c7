/*
 * Supplies what GlFog::Source needs from outside: a preprocessor line chosen when a program is
 * built, and the uniform values set each time that program is used.
 */
#include "engine/platform/gl/GlFog.h"

#include "engine/platform/gl/GlShader.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>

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

void GlFog::Apply(const GlShader& shader, const SceneView& view) {
    glUniform3f(shader.Uniform("u_fogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    // Density, start and end are set whatever the mode; the ones its formula does not read may be
    // compiled out, and GL ignores their location of -1.
    glUniform1f(shader.Uniform("u_fogDensity"), view.fogDensity);
    glUniform1f(shader.Uniform("u_fogStart"), view.fogStart);
    glUniform1f(shader.Uniform("u_fogEnd"), view.fogEnd);
}

}  // namespace engine
