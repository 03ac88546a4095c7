#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// What a canvas draws in the screen rect of its object: the base of Image and Text. A raycast
// target takes the presses that land on it, so nothing below sees them; the press goes to the
// nearest pointer handler (a Button, say) at or above it. UiDrawOrder gives each graphic's
// screen rect and drawn colour (its colour times its tint and its groups' alpha).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // A factor over the colour that the graphic's own settings leave alone: a button's look
    // while it cannot be pressed, say. White by default.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    Graphic(Color color, bool raycastTarget) : _color(color), _raycastTarget(raycastTarget) {}

private:
    Color _color;
    Color _tint = Colors::White;
    bool _raycastTarget;
};

}  // namespace engine
