/*
 * Assembles each widget as a scene object with a rect and what it draws, and hands back the
 * component a caller is likely to adjust. The two rect helpers set the layout: one gives a fixed
 * size at a position, the other follows the parent. A menu button is the one compound widget, made
 * of a shadow, a coloured face and a label built by the same function as free-standing labels.
 */
#include "app/launcher/MenuWidgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

constexpr glm::vec2 ShadowOffset{0.0f, -14.0f};
constexpr engine::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float ButtonFontSize = 80.0f;

engine::UiRect& AddRect(engine::SceneObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The anchors sit at the parent's opposite corners, so the rect takes the parent's size; the zero
// size delta adds no margin to it.
engine::UiRect& AddStretchedRect(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

}  // namespace

engine::SceneObject& CreateCanvas(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

engine::Image& CreateBackdrop(engine::Scene& scene, engine::Transform& parent,
                              engine::Color color) {
    engine::SceneObject& backdrop = scene.CreateObject("Backdrop", &parent);
    AddStretchedRect(backdrop);
    auto& image = backdrop.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& CreateLabel(engine::Scene& scene, engine::Transform& parent, const std::string& text,
                          glm::vec2 position, glm::vec2 size, float fontSize, engine::Color color) {
    engine::SceneObject& label = scene.CreateObject("Label", &parent);
    AddRect(label, position, size);
    auto& drawn = label.AddComponent<engine::Text>();
    drawn.SetText(text);
    drawn.SetFontSize(fontSize);
    drawn.SetColor(color);
    return drawn;
}

engine::Button& CreateMenuButton(engine::Scene& scene, engine::Transform& parent,
                                 const std::string& name, const std::string& label,
                                 engine::Color color, glm::vec2 position, glm::vec2 size) {
    // The shadow is a sibling made before the button, so it comes first in the parent's order and
    // lies beneath the face.
    engine::SceneObject& shadow = scene.CreateObject(name + "Shadow", &parent);
    AddRect(shadow, position + ShadowOffset, size);
    auto& shadowImage = shadow.AddComponent<engine::Image>();
    shadowImage.SetColor(ShadowColor);
    // The shadow sticks out 14 units below the button; without this, that strip would catch taps
    // meant for whatever is under it.
    shadowImage.SetRaycastTarget(false);

    engine::SceneObject& object = scene.CreateObject(name, &parent);
    AddRect(object, position, size);
    object.AddComponent<engine::Image>().SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    // A child of the button at offset zero with the full button size, so the text stays centred on
    // the face and moves with it.
    CreateLabel(scene, object.GetTransform(), label, glm::vec2(0.0f), size, ButtonFontSize,
                engine::Colors::White);
    return button;
}

}  // namespace app
