#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Draws a shared mesh at its object's transform, one material slot per sub-mesh: slot i draws
// sub-mesh i, slots beyond the last sub-mesh draw the last one again (an overlay), and
// sub-meshes without a slot are not drawn. A disabled view is not drawn. A material may be
// shared with other views: changing it changes them all, while MaterialInstance() gives this
// view's slot a copy of its own first. The calls without a slot mean slot 0.
class MeshView : public Component {
public:
    // Without a material the view gets a default one of its own in slot 0.
    explicit MeshView(std::shared_ptr<const Mesh> mesh = nullptr,
                      std::shared_ptr<Material> material = nullptr);
    // One slot per material; throws std::invalid_argument for none or a null one.
    MeshView(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    // A view without a mesh draws nothing.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    size_t MaterialCount() const { return _slotCount; }
    // The material as set, possibly shared with other views. Throws std::out_of_range for a
    // slot the view does not have, here and below.
    const std::shared_ptr<Material>& SharedMaterial(size_t slot = 0) const;
    // Replaces the material, shared as it is; a later MaterialInstance() copies the new one.
    // Throws std::invalid_argument for null.
    void SetMaterial(std::shared_ptr<Material> material) { SetMaterial(0, std::move(material)); }
    void SetMaterial(size_t slot, std::shared_ptr<Material> material);
    // This view's own copy of the slot's material, made on the first call after the material
    // was set and drawn from then on; the same copy every later call.
    std::shared_ptr<Material> MaterialInstance(size_t slot = 0);
    // The instances of every slot, in slot order.
    std::vector<std::shared_ptr<Material>> MaterialInstances();

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool owned = false;
    };

    // The slot's material and whether it is this view's own copy; std::out_of_range for a slot
    // the view does not have.
    std::shared_ptr<Material>& MaterialAt(size_t slot);
    const std::shared_ptr<Material>& MaterialAt(size_t slot) const;
    bool& OwnedAt(size_t slot);
    void Set(size_t slot, std::shared_ptr<Material> material, bool owned);

    std::shared_ptr<const Mesh> _mesh;
    // Slot 0 in place, the others in a block of their own: most views have one material, and
    // a crowd has thousands of views.
    std::shared_ptr<Material> _material;
    std::unique_ptr<Slot[]> _more;
    std::uint32_t _slotCount = 1;
    bool _owned = false;
};

}  // namespace engine
