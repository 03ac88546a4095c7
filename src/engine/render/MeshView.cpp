#include "engine/render/MeshView.h"

#include <stdexcept>
#include <utility>

namespace engine {

MeshView::MeshView(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {
    if (_material == nullptr) {
        _material = std::make_shared<Material>();
        _ownsMaterial = true;
    }
}

void MeshView::SetMaterial(std::shared_ptr<Material> material) {
    if (material == nullptr) throw std::invalid_argument("MeshView::SetMaterial: material is null");
    _material = std::move(material);
    _ownsMaterial = false;
}

std::shared_ptr<Material> MeshView::MaterialInstance() {
    if (!_ownsMaterial) {
        auto instance = std::make_shared<Material>(*_material);
        instance->SetName(_material->Name() + " (Instance)");
        _material = std::move(instance);
        _ownsMaterial = true;
    }
    return _material;
}

}  // namespace engine
