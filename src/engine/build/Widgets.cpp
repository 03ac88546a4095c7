/*
 * Builds UI objects in layers: apart from the canvas itself, a builder creates a child object,
 * gives it a rect, then adds the graphic or control. Full-screen builders stretch the rect with
 * anchors, the others give it a position and a size. A button is put together from the same
 * pieces, with its shadow as a sibling and its label as a child.
 */
#include "engine/build/Widgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine::build {

namespace {

// Canvas units: a button at (0, 100) gets its shadow at (0, 86).
constexpr glm::vec2 ShadowOffset{0.0f, -14.0f};
constexpr Color ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}

}  // namespace

SceneObject& CanvasObject(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    return canvas;
}

SceneObject& FullScreenObject(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners, the size delta is the difference from the parent's
    // size, so zero fits it exactly.
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

UiGroup& FullScreenGroup(SceneObject& parent, const std::string& name) {
    return FullScreenObject(parent, name).AddComponent<UiGroup>();
}

Image& Backdrop(SceneObject& parent, Color color) {
    auto& image = FullScreenObject(parent, "Backdrop").AddComponent<Image>();
    image.SetColor(color);
    return image;
}

SceneObject& Widget(SceneObject& parent, const std::string& name, glm::vec2 position,
                    glm::vec2 size) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

Text& Label(SceneObject& parent, const std::string& name, std::string text, glm::vec2 position,
            glm::vec2 size, TextLook look) {
    auto& label = Widget(parent, name, position, size).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(look.fontSize);
    label.SetColor(look.color);
    return label;
}

Button& TextButton(SceneObject& parent, const std::string& name, std::string text,
                   glm::vec2 position, glm::vec2 size, ButtonLook look) {
    // The shadow is a sibling of the button, not a child: hiding or moving the returned button's
    // object leaves the shadow where it was.
    if (look.dropShadow) {
        auto& shadow =
            Widget(parent, name + "Shadow", position + ShadowOffset, size).AddComponent<Image>();
        shadow.SetColor(ShadowColor);
        // The shadow reaches past the button's lower edge and must not take pointer hits there.
        shadow.SetRaycastTarget(false);
    }
    SceneObject& object = Widget(parent, name, position, size);
    object.AddComponent<Image>().SetColor(look.color);
    auto& button = object.AddComponent<Button>();
    Label(object, "Label", std::move(text), {0.0f, 0.0f}, size, {look.fontSize, Colors::White});
    return button;
}

}  // namespace engine::build
