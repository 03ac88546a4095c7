#include "engine/render/TweenColor.h"

#include "engine/tween/TweenService.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// The colour property of a material, which the tween keeps alive.
struct MaterialColorAccess {
    std::shared_ptr<Material> material;
    std::string property;

    Color Get() const { return material->GetColor(property); }
    void Set(Color color) const { material->SetColor(property, color); }
};

}  // namespace

Tween& TweenColor(TweenService& tweens, std::shared_ptr<Material> material, const Lifetime& target,
                  std::string property, Color end, float duration) {
    if (material == nullptr) throw std::invalid_argument("TweenColor: material is null");
    return tweens.Drive<Color>(
        target, MaterialColorAccess{std::move(material), std::move(property)}, end, duration);
}

}  // namespace engine
