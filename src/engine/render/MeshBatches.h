#pragma once

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Frustum;
class Material;
class Scene;

// The mesh views of a scene grouped for instanced drawing: one batch for every sub-mesh and
// material, holding the world matrix of every view that draws them. Opaque batches come
// first, from the smallest to the largest, then those whose colour lets the scene through in
// the order their first view was created. Small things are mostly in front of large ones (a
// unit on the ground, the ground itself): drawn first, they hide what the large ones would
// shade behind them, which a software rasteriser then skips by its early depth test.
class MeshBatches final {
public:
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        Mesh::SubMesh subMesh;
        const Material* material = nullptr;
        Color color{1.0f};
        Color emission{0.0f};
        std::vector<glm::mat4> instances;
        // The largest bounding-sphere radius of the instances, in world units.
        float reach = 0.0f;
        // How far from the viewpoint the farthest bounding sphere of the instances reaches.
        float farthest = 0.0f;

        bool Transparent() const { return color.a < 1.0f; }
    };

    // The views drawn this frame: enabled, on active objects, with a mesh, and, given a
    // frustum, with bounds that reach into it; `viewpoint` is where the camera is.
    void Collect(const Scene& scene, const Frustum* frustum = nullptr,
                 glm::vec3 viewpoint = glm::vec3(0.0f));
    const std::vector<Batch>& Batches() const { return _batches; }
    size_t InstanceCount() const;

private:
    struct Key {
        const Mesh* mesh;
        std::uint32_t firstIndex;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    // The batch of the sub-mesh and material, made if there is none yet.
    Batch& Add(const std::shared_ptr<const Mesh>& mesh, Mesh::SubMesh subMesh,
               const Material& material);

    std::vector<Batch> _batches;
    std::unordered_map<Key, size_t, KeyHash> _indexOf;
};

}  // namespace engine
