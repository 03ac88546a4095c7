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
class UiGroup;
}  // namespace engine

// Builders for the widgets every scene's screens are made of. Positions and sizes are canvas
// units of the 1080 x 1920 reference, from the centre of the parent.
namespace engine::build {

struct TextLook {
    float fontSize = 0.0f;
    Color color = Colors::White;
};

struct ButtonLook {
    Color color = Colors::White;
    float fontSize = 0.0f;    // of the white label
    bool dropShadow = false;  // a darker copy of the button just below it
};

// An object named "Canvas" with the canvas over the whole screen; widgets go under it.
SceneObject& CanvasObject(Scene& scene);
// A rect stretched over its parent.
SceneObject& FullScreenObject(SceneObject& parent, const std::string& name);
UiGroup& FullScreenGroup(SceneObject& parent, const std::string& name);
// A full-screen rect of colour named "Backdrop", for backgrounds.
Image& Backdrop(SceneObject& parent, Color color);
// A rect whose centre sits at `position` from the parent's centre.
SceneObject& Widget(SceneObject& parent, const std::string& name, glm::vec2 position,
                    glm::vec2 size);
Text& Label(SceneObject& parent, const std::string& name, std::string text, glm::vec2 position,
            glm::vec2 size, TextLook look);
// A coloured button with its text on a child named "Label".
Button& TextButton(SceneObject& parent, const std::string& name, std::string text,
                   glm::vec2 position, glm::vec2 size, ButtonLook look);

}  // namespace engine::build
