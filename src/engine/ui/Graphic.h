#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// What a canvas draws in the screen rect of its object: the base of Image and Text. A raycast
// target takes the presses that land on it, so nothing below sees them; the press goes to the
// nearest pointer handler (a Button, say) at or above it. UiDrawOrder gives each graphic's
// screen rect and drawn colour.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    Graphic(Color color, bool raycastTarget) : _color(color), _raycastTarget(raycastTarget) {}

private:
    Color _color;
    bool _raycastTarget;
};

}  // namespace engine
