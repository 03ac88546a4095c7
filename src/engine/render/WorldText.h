#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>

namespace engine {

class Camera;
class TweenService;

// A label in the world, such as a damage number: its text centred on its object's position and
// always facing the camera, upright on the screen, drawn over the scene below the UI. `Size` is
// the height of a line in world units, times the object's scale, so a label far away is drawn
// smaller. It rises and fades by tweens of its position and its colour's alpha.
class WorldText final : public Component {
public:
    // Where a camera shows the label: the centre in screen pixels, the letters' pixel size and
    // the distance in front of the camera (to draw far labels first).
    struct OnScreen {
        glm::vec2 center;
        float pixelSize;
        float depth;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Size() const { return _size; }
    // Negative sizes become 0.
    void SetSize(float size);

    // Nothing for an empty or clear label, or one behind the camera or nearer than its near
    // clip plane.
    std::optional<OnScreen> SeenBy(const Camera& camera) const;

private:
    std::string _text;
    Color _color = Colors::White;
    float _size = 0.5f;
};

// The label's alpha from where it is to `alpha`.
Tween& FadeWorldText(TweenService& tweens, WorldText& label, float alpha, float duration);

}  // namespace engine
