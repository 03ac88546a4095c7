#include "engine/platform/gl/GlFog.h"

#include "engine/platform/gl/GlShader.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

int ModeNumber(const SceneView& view) {
    if (!view.fog) return 0;
    switch (*view.fog) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

}  // namespace

void GlFog::Apply(const GlShader& shader, const SceneView& view) {
    glUniform1i(shader.Uniform("u_fogMode"), ModeNumber(view));
    glUniform3f(shader.Uniform("u_fogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    glUniform1f(shader.Uniform("u_fogDensity"), view.fogDensity);
    glUniform1f(shader.Uniform("u_fogStart"), view.fogStart);
    glUniform1f(shader.Uniform("u_fogEnd"), view.fogEnd);
}

}  // namespace engine
