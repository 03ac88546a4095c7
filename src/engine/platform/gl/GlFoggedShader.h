#pragma once

#include "engine/platform/gl/GlShader.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SceneView;

// A shader of the 3D pass whose fragment stage calls the fog (see GlFog), as one program per
// fog mode, each made at its first use: a software driver runs every branch of a shader for
// every fragment, so a fragment that chose its formula at run time paid for all of them.
class GlFoggedShader final {
public:
    // Throws std::runtime_error as GlShader does, for the program without fog.
    GlFoggedShader(std::string_view vertexBody, std::string_view fragmentMain, bool es);

    // The program of the view's fog, or the one without fog when `fogged` is false, in use,
    // with the fog's uniforms set.
    const GlShader& Use(const SceneView& view, bool fogged = true);

private:
    std::string _vertexBody;
    std::string _fragmentMain;
    bool _es;
    // Indexed by fog mode, after the program without fog.
    std::array<std::unique_ptr<GlShader>, 4> _programs;
};

}  // namespace engine
