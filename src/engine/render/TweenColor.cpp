/*
 * Wraps a material's colour property in a getter and a setter for the tween service; each holds
 * its own shared pointer and property name, because they can run after this function returns.
 */
#include "engine/render/TweenColor.h"

#include "engine/tween/TweenService.h"

#include <stdexcept>
#include <utility>

namespace engine {

Tween& TweenColor(TweenService& tweens, std::shared_ptr<Material> material, const Lifetime& target,
                  std::string property, Color end, float duration) {
    if (material == nullptr) throw std::invalid_argument("TweenColor: material is null");
    return tweens.To<Color>(
        target, [material, property] { return material->GetColor(property); },
        [material, property](Color color) { material->SetColor(property, color); }, end, duration);
}

}  // namespace engine
