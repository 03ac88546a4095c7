/*
 * Holds a mesh and its material slots, each marked as shared or as the view's own. Both
 * constructors leave at least one slot and no null material, and the setters keep it so.
 * MaterialInstance turns a shared slot into an owned one by copying, and SetMaterial turns it
 * back.
 */
#include "engine/render/MeshView.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

std::shared_ptr<Material> NotNull(std::shared_ptr<Material> material) {
    if (material == nullptr) throw std::invalid_argument("MeshView: material is null");
    return material;
}

}  // namespace

MeshView::MeshView(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)) {
    if (material == nullptr) {
        // Marked as owned because no one else holds this default, so MaterialInstance returns it
        // without a copy.
        _slots.push_back({std::make_shared<Material>(), true});
    } else {
        _slots.push_back({std::move(material), false});
    }
}

MeshView::MeshView(std::shared_ptr<const Mesh> mesh,
                   std::vector<std::shared_ptr<Material>> materials)
    : _mesh(std::move(mesh)) {
    if (materials.empty()) throw std::invalid_argument("MeshView: no material slot");
    for (std::shared_ptr<Material>& material : materials) {
        _slots.push_back({NotNull(std::move(material)), false});
    }
}

size_t MeshView::Checked(size_t slot) const {
    if (slot >= _slots.size()) {
        throw std::out_of_range("MeshView: slot " + std::to_string(slot) + " of " +
                                std::to_string(_slots.size()));
    }
    return slot;
}

const std::shared_ptr<Material>& MeshView::SharedMaterial(size_t slot) const {
    return _slots[Checked(slot)].material;
}

void MeshView::SetMaterial(size_t slot, std::shared_ptr<Material> material) {
    // Both checks finish before the assignment, so a call that throws leaves the slot as it was.
    _slots[Checked(slot)] = {NotNull(std::move(material)), false};
}

// The copy of "Brick" is named "Brick (Instance)". Batches are keyed by material address, so a
// view with its own copy no longer shares a batch with the views on the original.
std::shared_ptr<Material> MeshView::MaterialInstance(size_t slot) {
    Slot& held = _slots[Checked(slot)];
    if (!held.owned) {
        auto instance = std::make_shared<Material>(*held.material);
        instance->SetName(held.material->Name() + " (Instance)");
        held = {std::move(instance), true};
    }
    return held.material;
}

// Two slots that share one material end up with separate copies.
std::vector<std::shared_ptr<Material>> MeshView::MaterialInstances() {
    std::vector<std::shared_ptr<Material>> instances;
    for (size_t slot = 0; slot < _slots.size(); ++slot) instances.push_back(MaterialInstance(slot));
    return instances;
}

}  // namespace engine
