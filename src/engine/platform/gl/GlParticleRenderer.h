#pragma once

#include "engine/platform/gl/GlFoggedShader.h"
#include "engine/platform/gl/GlStreamBuffer.h"

namespace engine {

class ParticleInstances;
struct SceneView;

// Particles as round, soft-edged quads that face the camera, fogged like the scene and blended
// over it in one instanced draw. They test depth but write none, so they never hide each other.
class GlParticleRenderer final {
public:
    explicit GlParticleRenderer(bool es);
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    void Draw(const ParticleInstances& particles, const SceneView& view);

private:
    GlFoggedShader _shader;
    unsigned _vertexArray = 0;
    unsigned _corners = 0;
    GlStreamBuffer _instances;
};

}  // namespace engine
