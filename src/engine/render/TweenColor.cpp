#include "engine/render/TweenColor.h"

#include "engine/tween/TweenService.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// The colour property of a material, which the tween keeps alive. A built-in property is
// written where the material keeps it, without looking its name up each frame; that place
// lies in the track's first cache line, the name beyond it.
struct MaterialColorAccess {
    MaterialColorAccess(std::shared_ptr<Material> material, std::string property)
        : builtIn(material->BuiltInColor(property)),
          material(std::move(material)),
          property(std::move(property)) {}

    Color Get() const { return material->GetColor(property); }
    void Set(Color color) const {
        if (builtIn != nullptr) {
            *builtIn = color;
        } else {
            material->SetColor(property, color);
        }
    }

    // In `material`, which this keeps alive.
    Color* builtIn;
    std::shared_ptr<Material> material;
    std::string property;
};

}  // namespace

Tween& TweenColor(TweenService& tweens, std::shared_ptr<Material> material, const Lifetime& target,
                  std::string property, Color end, float duration) {
    if (material == nullptr) throw std::invalid_argument("TweenColor: material is null");
    return tweens.Drive<Color>(
        target, MaterialColorAccess{std::move(material), std::move(property)}, end, duration);
}

}  // namespace engine
