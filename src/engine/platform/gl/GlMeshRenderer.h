#pragma once

#include "engine/platform/gl/GlCache.h"
#include "engine/platform/gl/GlMesh.h"
#include "engine/platform/gl/GlFoggedShader.h"
#include "engine/platform/gl/GlStreamBuffer.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

class MeshBatches;
struct SceneView;

// The 3D pass: mesh batches lit by the sun and the ambient light, flat shaded, fogged, with
// emission added, in one instanced draw per batch. Opaque batches write depth; see-through
// ones after them blend over the scene without hiding what is drawn later.
class GlMeshRenderer final {
public:
    explicit GlMeshRenderer(bool es);

    void Draw(const MeshBatches& batches, const SceneView& view,
              GlCache<Mesh, GlMesh>& meshes);

private:
    GlFoggedShader _shader;
    GlStreamBuffer _instances;
    // The instances' matrix rows of this frame, in batch order.
    std::vector<std::array<glm::vec4, 3>> _rows;
};

}  // namespace engine
