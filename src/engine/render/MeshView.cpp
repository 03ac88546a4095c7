/*
 * Keeps a view's materials in slots and copies a shared one only when an instance is asked for.
 * Slot writes go through Set, which stores the material with a flag telling whether the copy is
 * this view's own. MaterialInstance reads that flag to copy at most once per material set, and
 * SetMaterial clears it.
 */
#include "engine/render/MeshView.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
        // Marked as owned, so MaterialInstance(0) hands out this default itself instead of copying
        // it.
        Set(0, std::make_shared<Material>(), true);
    } else {
        Set(0, std::move(material), false);
    }
}

MeshView::MeshView(std::shared_ptr<const Mesh> mesh,
                   std::vector<std::shared_ptr<Material>> materials)
    : _mesh(std::move(mesh)) {
    if (materials.empty()) throw std::invalid_argument("MeshView: no material slot");
    // Must come before the Set calls below, whose range check reads it.
    _slotCount = static_cast<std::uint32_t>(materials.size());
    if (_slotCount > 1) _more = std::make_unique<Slot[]>(_slotCount - 1);
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        Set(slot, NotNull(std::move(materials[slot])), false);
    }
}

const std::shared_ptr<Material>& MeshView::MaterialAt(size_t slot) const {
    if (slot >= _slotCount) {
        throw std::out_of_range("MeshView: slot " + std::to_string(slot) + " of " +
                                std::to_string(_slotCount));
    }
    // Slot 0 lives in the view itself, so the block is shifted by one: with three slots, slot 2 is
    // _more[1].
    return slot == 0 ? _material : _more[slot - 1].material;
}

std::shared_ptr<Material>& MeshView::MaterialAt(size_t slot) {
    return const_cast<std::shared_ptr<Material>&>(std::as_const(*this).MaterialAt(slot));
}

bool& MeshView::OwnedAt(size_t slot) {
    // Called only for its range check, which throws before _more is indexed.
    MaterialAt(slot);
    return slot == 0 ? _owned : _more[slot - 1].owned;
}

void MeshView::Set(size_t slot, std::shared_ptr<Material> material, bool owned) {
    MaterialAt(slot) = std::move(material);
    OwnedAt(slot) = owned;
}

const std::shared_ptr<Material>& MeshView::SharedMaterial(size_t slot) const {
    return MaterialAt(slot);
}

void MeshView::SetMaterial(size_t slot, std::shared_ptr<Material> material) {
    Set(slot, NotNull(std::move(material)), false);
}

std::shared_ptr<Material> MeshView::MaterialInstance(size_t slot) {
    // A reference to the slot's own pointer: once Set has stored the copy, `held` names the copy,
    // so the return below fits both cases.
    std::shared_ptr<Material>& held = MaterialAt(slot);
    if (!OwnedAt(slot)) {
        auto instance = std::make_shared<Material>(*held);
        instance->SetName(held->Name() + " (Instance)");
        Set(slot, std::move(instance), true);
    }
    return held;
}

std::vector<std::shared_ptr<Material>> MeshView::MaterialInstances() {
    std::vector<std::shared_ptr<Material>> instances;
    for (size_t slot = 0; slot < _slotCount; ++slot) instances.push_back(MaterialInstance(slot));
    return instances;
}

}  // namespace engine
