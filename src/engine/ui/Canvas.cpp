#include "engine/ui/Canvas.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

namespace engine {

void Canvas::Inject(Container& container) {
    _input = &container.Resolve<Input>();
}

void Canvas::Created() {
    GetScene().Ui().Listen(*this);
}

glm::vec2 Canvas::ScreenSize() const {
    // Until the scene injects it (while its build is still open) the screen is the reference.
    if (_input == nullptr) return ReferenceResolution;
    return {static_cast<float>(_input->ScreenWidth()), static_cast<float>(_input->ScreenHeight())};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 ratio = ScreenSize() / ReferenceResolution;
    return std::min(ratio.x, ratio.y);
}

glm::vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

}  // namespace engine
