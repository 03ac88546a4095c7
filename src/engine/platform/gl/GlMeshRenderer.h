#pragma once

#include "engine/platform/gl/GlCache.h"
#include "engine/platform/gl/GlMesh.h"
#include "engine/platform/gl/GlFoggedShader.h"
#include "engine/platform/gl/GlStreamBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatches.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

struct SceneView;

// The 3D pass: mesh batches lit by the sun and the ambient light, flat shaded, fogged, with
// emission added, in one instanced draw per batch. Opaque batches write depth; see-through
// ones after them blend over the scene without hiding what is drawn later. Batches that lie
// wholly nearer than a linear fog's start are drawn without the fog's work per fragment.
class GlMeshRenderer final {
public:
    explicit GlMeshRenderer(bool es);

    void Draw(const MeshBatches& batches, const SceneView& view,
              GlCache<Mesh, GlMesh>& meshes);

private:
    // A program of the pass with this frame's uniforms set, and where the batch's colours go.
    struct Program {
        const GlShader* shader;
        int color;
        int emission;
    };
    Program Prepare(bool fogged, const SceneView& view);
    // Whether no fragment of the batch lies where the view's fog has any colour.
    static bool OutOfTheFog(const MeshBatches::Batch& batch, const SceneView& view);

    GlFoggedShader _shader;
    GlStreamBuffer _instances;
    // The instances' matrix rows of this frame, in batch order.
    std::vector<std::array<glm::vec4, 3>> _rows;
};

}  // namespace engine
