#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Draws a shared mesh with a material at its object's transform; a disabled view is not
// drawn. The material may be shared with other views: changing it changes them all, while
// MaterialInstance() gives this view a copy of its own first.
class MeshView : public Component {
public:
    // Without a material the view gets a default one of its own.
    explicit MeshView(std::shared_ptr<const Mesh> mesh = nullptr,
                      std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    // A view without a mesh draws nothing.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The material as set, possibly shared with other views.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    // Replaces the material, shared as it is; a later MaterialInstance() copies the new one.
    // Throws std::invalid_argument for null.
    void SetMaterial(std::shared_ptr<Material> material);
    // This view's own copy of its material, made on the first call after the material was set
    // and drawn from then on; the same copy every later call.
    std::shared_ptr<Material> MaterialInstance();

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

}  // namespace engine
