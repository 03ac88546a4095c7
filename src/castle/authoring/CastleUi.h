#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace castle::authoring {

// The castle's portrait UI on the engine's widget kit, in canvas units of the 1080 x 1920
// reference, positions from the parent's centre.
engine::SceneObject& Area(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                          glm::vec2 size);
engine::SceneObject& Cover(engine::SceneObject& parent, std::string_view name);
engine::Image& Panel(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                     glm::vec2 size, engine::Color color);
engine::Text& Caption(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, float fontSize, engine::Color color);
engine::Button& Press(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, glm::vec2 size, engine::Color color);

}  // namespace castle::authoring
