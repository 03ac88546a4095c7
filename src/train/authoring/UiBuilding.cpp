/*
 * Creates user interface objects under a given parent, in that parent's scene. Everything rests on
 * two bases, a rectangle stretched over the parent and one of fixed size; groups, labels and
 * buttons are those with components added.
 */
#include "train/authoring/UiBuilding.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace Scripts::authoring {

engine::SceneObject& FullScreenObject(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::UiRect>();
    // Anchored to opposite corners with no extra size, the rectangle always matches its parent,
    // whatever the parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

engine::UiGroup& FullScreenGroup(engine::SceneObject& parent, const char* name) {
    return FullScreenObject(parent, name).AddComponent<engine::UiGroup>();
}

engine::SceneObject& Widget(engine::SceneObject& parent, const char* name, glm::vec2 position,
                            glm::vec2 size) {
    engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& Label(engine::SceneObject& parent, const char* name, std::string text,
                    glm::vec2 position, float fontSize, engine::Color color) {
    // The box is 1000 wide for any text, and its height follows the font: size 50 gives 80.
    auto& label =
        Widget(parent, name, position, {1000.0f, fontSize * 1.6f}).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

engine::Button& TextButton(engine::SceneObject& parent, const char* name, std::string text,
                           glm::vec2 position, glm::vec2 size, engine::Color color) {
    engine::SceneObject& object = Widget(parent, name, position, size);
    object.AddComponent<engine::Image>().SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    // The label is a child centred on the button: a height of 100 gives font size 45 in a box 72
    // high, which fits inside.
    Label(object, "Label", std::move(text), {0.0f, 0.0f}, size.y * 0.45f, engine::Colors::White);
    return button;
}

}  // namespace Scripts::authoring
