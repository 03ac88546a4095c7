/*
 * Rebuilds the draw batches from the scene's mesh views. Collect drops views that cannot show,
 * then files each material slot of the rest through Add, which finds or makes the batch for that
 * sub-mesh and material. Sorting comes last, because the index map Add uses holds positions in the
 * unsorted list.
 */
#include "engine/render/MeshBatches.h"

#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"

#include <algorithm>
#include <functional>

namespace engine {

size_t MeshBatches::KeyHash::operator()(const Key& key) const {
    const size_t mesh = std::hash<const void*>{}(key.mesh) ^ (size_t(key.firstIndex) << 20);
    return mesh ^ (std::hash<const void*>{}(key.material) + 0x9e3779b97f4a7c15ULL + (mesh << 6) +
                   (mesh >> 2));
}

namespace {

// The mesh's bounding sphere placed by the world matrix.
struct Sphere {
    glm::vec3 centre;
    float radius;
};

// Scales the radius by the longest matrix axis, so the sphere still covers the mesh under uneven
// scale: a box from -1 to 1 has radius 1.73, and scale (1, 2, 1) makes it 3.46.
Sphere WorldSphere(const Mesh& mesh, const glm::mat4& world) {
    const glm::vec3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    const float scale =
        std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                  glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(centre, 1.0f)), radius * scale};
}

}  // namespace

void MeshBatches::Collect(const Scene& scene, const Frustum* frustum, glm::vec3 viewpoint) {
    _batches.clear();
    _indexOf.clear();
    for (const MeshView* view : scene.FindAll<MeshView>()) {
        if (!view->Enabled() || view->GetMesh() == nullptr) continue;
        const glm::mat4& world = view->GetTransform().LocalToWorldMatrix();
        const Sphere sphere = WorldSphere(*view->GetMesh(), world);
        if (frustum != nullptr && !frustum->MayShow(sphere.centre, sphere.radius)) continue;
        const float farthest = glm::distance(sphere.centre, viewpoint) + sphere.radius;
        const std::vector<Mesh::SubMesh>& subMeshes = view->GetMesh()->SubMeshes();
        for (size_t slot = 0; slot < view->MaterialCount(); ++slot) {
            // Slots past the last sub-mesh draw that one again: three materials on two sub-meshes
            // use 0, 1, 1.
            const Mesh::SubMesh subMesh = subMeshes[std::min(slot, subMeshes.size() - 1)];
            // The reference holds only until the next Add, which may grow the list and move the
            // batches.
            Batch& batch = Add(view->GetMesh(), subMesh, *view->SharedMaterial(slot));
            batch.instances.push_back(world);
            batch.reach = std::max(batch.reach, sphere.radius);
            batch.farthest = std::max(batch.farthest, farthest);
        }
    }
    // Both steps are stable, so see-through batches and opaque ones of equal reach keep the order
    // they were first met in.
    const auto opaqueEnd =
        std::stable_partition(_batches.begin(), _batches.end(),
                              [](const Batch& batch) { return !batch.Transparent(); });
    std::stable_sort(_batches.begin(), opaqueEnd,
                     [](const Batch& a, const Batch& b) { return a.reach < b.reach; });
}

MeshBatches::Batch& MeshBatches::Add(const std::shared_ptr<const Mesh>& mesh, Mesh::SubMesh subMesh,
                                     const Material& material) {
    // The size before the insertion is the index the new batch is about to get.
    const auto [found, added] =
        _indexOf.try_emplace(Key{mesh.get(), subMesh.firstIndex, &material}, _batches.size());
    if (!added) return _batches[found->second];
    Batch& batch = _batches.emplace_back();
    batch.mesh = mesh;
    batch.subMesh = subMesh;
    // Kept as a bare pointer, unlike the mesh, so the material must outlive its use through the
    // batch.
    batch.material = &material;
    batch.color = material.GetColor(Material::ColorProperty);
    if (material.HasProperty(Material::EmissionColorProperty)) {
        batch.emission = material.GetColor(Material::EmissionColorProperty);
    }
    return batch;
}

size_t MeshBatches::InstanceCount() const {
    size_t count = 0;
    for (const Batch& batch : _batches) count += batch.instances.size();
    return count;
}

}  // namespace engine
