/*
 * Draws a frame in a fixed order: the background, then meshes and particles if there is a camera,
 * and the UI last. Both 3D passes take the same SceneView, so they agree on camera and fog. The
 * caches are pruned and GL errors read once the drawing calls are made.
 */
#include "engine/platform/gl/GlRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"
#include "engine/util/Log.h"

#include <epoxy/gl.h>

namespace engine {

// The UI renderer is handed the rasterizer by reference, so the header must go on declaring
// _rasterizer first: members are built in that order and destroyed in reverse.
GlRenderer::GlRenderer(bool es, std::optional<std::filesystem::path> fontFile)
    : _rasterizer(std::move(fontFile)),
      _meshRenderer(es),
      _particleRenderer(es),
      _uiRenderer(es, _rasterizer) {}

const Camera* GlRenderer::ViewingCamera(const Scene& scene) {
    if (const Camera* main = Camera::Main(scene)) return main;
    for (const Camera* camera : scene.FindAll<Camera>()) {
        if (camera->Enabled()) return camera;
    }
    return nullptr;
}

void GlRenderer::Render(const Scene& scene, glm::ivec2 viewport) {
    const RenderSettings* settings = scene.FindFirst<RenderSettings>();
    const Camera* camera = ViewingCamera(scene);
    const SceneView view =
        camera != nullptr ? SceneView::From(*camera, settings) : SceneView::Look(settings);
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    // Clearing depth obeys the depth mask, which is why the mesh pass turns depth writes back on
    // when it ends.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera _batches is not collected again, so LastBatches still returns those of the
    // last frame that had one.
    if (camera != nullptr) {
        const Frustum frustum(view.viewProjection);
        _batches.Collect(scene, &frustum, view.cameraPosition);
        _meshRenderer.Draw(_batches, view, _meshes);
        _particles.Collect(scene);
        _particleRenderer.Draw(_particles, view);
        // Lets a driver that draws on worker threads (Mesa's llvmpipe) start on the scene while
        // the UI is put together: about 1.5 ms of a 9 ms frame there.
        glFlush();
    }
    _uiRenderer.Draw(scene, camera, viewport, _pictures);
    _meshes.Collect();
    _pictures.Collect();
    ReportGlErrors();
}

void GlRenderer::Clear(glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::ReportGlErrors() {
    // Bounded, since a lost context may go on reporting.
    constexpr int MaxErrorsRead = 16;
    for (int read = 0; read < MaxErrorsRead; ++read) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        // Goes on reading after the one report, since each call takes a single error off and the
        // rest would linger into the next frame.
        if (_glErrorReported) continue;
        Log::Error("OpenGL error 0x{:x} while drawing; later ones are not reported", error);
        _glErrorReported = true;
    }
}

}  // namespace engine
