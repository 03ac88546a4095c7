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
        _first = {std::make_shared<Material>(), true};
    } else {
        _first = {std::move(material), false};
    }
}

MeshView::MeshView(std::shared_ptr<const Mesh> mesh,
                   std::vector<std::shared_ptr<Material>> materials)
    : _mesh(std::move(mesh)) {
    if (materials.empty()) throw std::invalid_argument("MeshView: no material slot");
    _slotCount = static_cast<std::uint32_t>(materials.size());
    if (_slotCount > 1) _more = std::make_unique<Slot[]>(_slotCount - 1);
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        Checked(slot) = {NotNull(std::move(materials[slot])), false};
    }
}

MeshView::Slot& MeshView::Checked(size_t slot) {
    return const_cast<Slot&>(std::as_const(*this).Checked(slot));
}

const MeshView::Slot& MeshView::Checked(size_t slot) const {
    if (slot >= _slotCount) {
        throw std::out_of_range("MeshView: slot " + std::to_string(slot) + " of " +
                                std::to_string(_slotCount));
    }
    return slot == 0 ? _first : _more[slot - 1];
}

const std::shared_ptr<Material>& MeshView::SharedMaterial(size_t slot) const {
    return Checked(slot).material;
}

void MeshView::SetMaterial(size_t slot, std::shared_ptr<Material> material) {
    Checked(slot) = {NotNull(std::move(material)), false};
}

std::shared_ptr<Material> MeshView::MaterialInstance(size_t slot) {
    Slot& held = Checked(slot);
    if (!held.owned) {
        auto instance = std::make_shared<Material>(*held.material);
        instance->SetName(held.material->Name() + " (Instance)");
        held = {std::move(instance), true};
    }
    return held.material;
}

std::vector<std::shared_ptr<Material>> MeshView::MaterialInstances() {
    std::vector<std::shared_ptr<Material>> instances;
    for (size_t slot = 0; slot < _slotCount; ++slot) instances.push_back(MaterialInstance(slot));
    return instances;
}

}  // namespace engine
