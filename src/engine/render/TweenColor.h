#pragma once

#include "engine/core/Lifetime.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {

class TweenService;

// Tweens a colour property of `material` from its value at the start to `end`. The tween dies
// with `target` (the component that started it) and keeps the material alive while it runs.
Tween& TweenColor(TweenService& tweens, std::shared_ptr<Material> material, const Lifetime& target,
                  std::string property, Color end, float duration);

}  // namespace engine
