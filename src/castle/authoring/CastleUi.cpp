/*
 * Wraps the engine's widget kit in short calls that settle the castle's own sizes, such as the
 * caption box and the button's font. Each call creates its object under the given parent and hands
 * back the part a caller would go on to set up. Panel is built on Area; the others go straight to
 * the kit.
 */
#include "castle/authoring/CastleUi.h"

#include "engine/build/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace castle::authoring {

namespace {

constexpr float CaptionWidth = 1000.0f;
// A caption of font size 40 gets a box 1000 wide and 60 high, however long its text.
constexpr float LineHeight = 1.5f;   // of the font size
// A button 100 high gets text of size 42, so resizing a button resizes its text.
constexpr float ButtonFont = 0.42f;  // of the button's height

}  // namespace

engine::SceneObject& Area(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                          glm::vec2 size) {
    return engine::build::Widget(parent, std::string(name), position, size);
}

engine::SceneObject& Cover(engine::SceneObject& parent, std::string_view name) {
    return engine::build::FullScreenObject(parent, std::string(name));
}

engine::Image& Panel(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                     glm::vec2 size, engine::Color color) {
    auto& image = Area(parent, name, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Caption(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, float fontSize, engine::Color color) {
    return engine::build::Label(parent, std::string(name), std::move(text), position,
                                {CaptionWidth, fontSize * LineHeight}, {fontSize, color});
}

engine::Button& Press(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, glm::vec2 size, engine::Color color) {
    return engine::build::TextButton(parent, std::string(name), std::move(text), position, size,
                                     {color, size.y * ButtonFont, false});
}

}  // namespace castle::authoring
