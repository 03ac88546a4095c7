#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
class UiGroup;
}  // namespace engine

namespace Scripts::authoring {

// Small builders for the train game's widgets, in canvas units of the 1080 x 1920 reference.
engine::SceneObject& FullScreenObject(engine::SceneObject& parent, const char* name);
engine::UiGroup& FullScreenGroup(engine::SceneObject& parent, const char* name);
// A widget whose centre sits at `position` from the parent's centre.
engine::SceneObject& Widget(engine::SceneObject& parent, const char* name, glm::vec2 position,
                            glm::vec2 size);
engine::Text& Label(engine::SceneObject& parent, const char* name, std::string text,
                    glm::vec2 position, float fontSize, engine::Color color);
engine::Button& TextButton(engine::SceneObject& parent, const char* name, std::string text,
                           glm::vec2 position, glm::vec2 size, engine::Color color);

}  // namespace Scripts::authoring
