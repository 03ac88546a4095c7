/*
 * Builds one program per fog mode from the same two shader bodies. The constructor compiles the
 * one without fog; Use compiles any other when first asked for it, and sets the fog uniforms at
 * every call.
 */
#include "engine/platform/gl/GlFoggedShader.h"

#include "engine/platform/gl/GlFog.h"
#include "engine/render/SceneView.h"

namespace engine {
namespace {

// An enum value above 2 would index past the four programs, and at() in Use would throw.
size_t ProgramIndex(const std::optional<FogMode>& mode) {
    return mode ? static_cast<size_t>(*mode) + 1 : 0;
}

}  // namespace

GlFoggedShader::GlFoggedShader(std::string_view vertexBody, std::string_view fragmentMain,
                               bool es)
    : _vertexBody(vertexBody), _fragmentMain(fragmentMain), _es(es) {
    _programs[0] = std::make_unique<GlShader>(
        _vertexBody, std::string(GlFog::Source) + _fragmentMain, _es);
}

const GlShader& GlFoggedShader::Use(const SceneView& view, bool fogged) {
    const std::optional<FogMode> fog = fogged ? view.fog : std::nullopt;
    std::unique_ptr<GlShader>& program = _programs.at(ProgramIndex(fog));
    if (program == nullptr) {
        program = std::make_unique<GlShader>(
            _vertexBody,
            std::string(GlFog::Define(fog)) + std::string(GlFog::Source) + _fragmentMain,
            _es);
    }
    // Uniform calls write to the program in use, so this comes before Apply.
    program->Use();
    GlFog::Apply(*program, view);
    return *program;
}

}  // namespace engine
