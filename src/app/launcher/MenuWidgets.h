#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

// Widgets of the launcher scene, built from the engine's UI. Positions and
// sizes are canvas units of the 1080 x 1920 reference, from the centre of the parent.
namespace app {

// A canvas over the whole screen; widgets go under its transform.
engine::SceneObject& CreateCanvas(engine::Scene& scene);

// A rect of colour stretched over its parent, for backgrounds.
engine::Image& CreateBackdrop(engine::Scene& scene, engine::Transform& parent, engine::Color color);

// A label centred at `position`.
engine::Text& CreateLabel(engine::Scene& scene, engine::Transform& parent, const std::string& text,
                          glm::vec2 position, glm::vec2 size, float fontSize, engine::Color color);

// A coloured button with a drop shadow and a white label; the object is named `name`.
engine::Button& CreateMenuButton(engine::Scene& scene, engine::Transform& parent,
                                 const std::string& name, const std::string& label,
                                 engine::Color color, glm::vec2 position, glm::vec2 size);

}  // namespace app
