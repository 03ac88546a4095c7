#pragma once

#include "engine/platform/gl/GlCache.h"
#include "engine/platform/gl/GlMesh.h"
#include "engine/platform/gl/GlMeshRenderer.h"
#include "engine/platform/gl/GlParticleRenderer.h"
#include "engine/platform/gl/GlTexture.h"
#include "engine/platform/gl/GlUiRenderer.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/ParticleInstances.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>

namespace engine {

class Camera;
class Scene;

// Draws a scene into the current GL context: the 3D pass from the main camera (meshes, then
// particles) over the scene's background, then the UI. GPU copies of meshes and pictures are
// made on first use and freed once the scene lets go of them.
class GlRenderer final {
public:
    // Needs a current context; `es` picks the shader dialect. Throws std::runtime_error when a
    // shader does not build.
    GlRenderer(bool es, std::optional<std::filesystem::path> fontFile);

    void Render(const Scene& scene, glm::ivec2 viewport);
    // A frame with no scene to draw.
    void Clear(glm::ivec2 viewport);

    const MeshBatches& LastBatches() const { return _batches; }

private:
    // The camera tagged "MainCamera", else the first active one.
    static const Camera* ViewingCamera(const Scene& scene);
    void ReportGlErrors();

    GlCache<Mesh, GlMesh> _meshes;
    GlCache<Texture, GlTexture> _pictures;
    TextRasterizer _rasterizer;
    MeshBatches _batches;
    ParticleInstances _particles;
    GlMeshRenderer _meshRenderer;
    GlParticleRenderer _particleRenderer;
    GlUiRenderer _uiRenderer;
    bool _glErrorReported = false;
};

}  // namespace engine
