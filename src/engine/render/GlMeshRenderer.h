#pragma once

#include "engine/render/GlCache.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlShader.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBatches;
struct SceneView;

// The 3D pass: mesh batches lit by the sun and the ambient light, flat shaded, fogged, with
// emission added, in one instanced draw per batch. Opaque batches write depth; see-through
// ones after them blend over the scene without hiding what is drawn later.
class GlMeshRenderer final {
public:
    explicit GlMeshRenderer(bool es);
    ~GlMeshRenderer();
    GlMeshRenderer(const GlMeshRenderer&) = delete;
    GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

    void Draw(const MeshBatches& batches, const SceneView& view, GlCache<Mesh, GlMesh>& meshes);

private:
    GlShader _shader;
    unsigned _instances = 0;
    int _colorUniform = -1;
    int _emissionUniform = -1;
};

}  // namespace engine
