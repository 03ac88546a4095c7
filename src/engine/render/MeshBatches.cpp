#include "engine/render/MeshBatches.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"

#include <algorithm>
#include <functional>

namespace engine {

size_t MeshBatches::KeyHash::operator()(const Key& key) const {
    const size_t mesh = std::hash<const void*>{}(key.mesh);
    return mesh ^ (std::hash<const void*>{}(key.material) + 0x9e3779b97f4a7c15ULL + (mesh << 6) +
                   (mesh >> 2));
}

void MeshBatches::Collect(const Scene& scene) {
    _batches.clear();
    _indexOf.clear();
    for (const MeshView* view : scene.FindAll<MeshView>()) {
        if (!view->Enabled() || view->GetMesh() == nullptr) continue;
        const Material& material = *view->SharedMaterial();
        const auto [slot, added] =
            _indexOf.try_emplace(Key{view->GetMesh().get(), &material}, _batches.size());
        if (added) {
            Batch& batch = _batches.emplace_back();
            batch.mesh = view->GetMesh();
            batch.material = &material;
            batch.color = material.GetColor(Material::ColorProperty);
            if (material.HasProperty(Material::EmissionColorProperty)) {
                batch.emission = material.GetColor(Material::EmissionColorProperty);
            }
        }
        _batches[slot->second].instances.push_back(view->GetTransform().LocalToWorldMatrix());
    }
    std::stable_partition(_batches.begin(), _batches.end(),
                          [](const Batch& batch) { return !batch.Transparent(); });
}

size_t MeshBatches::InstanceCount() const {
    size_t count = 0;
    for (const Batch& batch : _batches) count += batch.instances.size();
    return count;
}

}  // namespace engine
