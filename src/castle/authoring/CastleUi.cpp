#include "castle/authoring/CastleUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace castle::authoring {

engine::SceneObject& Area(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                          glm::vec2 size) {
    engine::SceneObject& area =
        parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
    auto& rect = area.AddComponent<engine::UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return area;
}

engine::SceneObject& Cover(engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject& cover = Area(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f});
    cover.GetComponent<engine::UiRect>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return cover;
}

engine::Image& Panel(engine::SceneObject& parent, std::string_view name, glm::vec2 position,
                     glm::vec2 size, engine::Color color) {
    auto& image = Area(parent, name, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Caption(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, float fontSize, engine::Color color) {
    auto& caption =
        Area(parent, name, position, {1000.0f, fontSize * 1.5f}).AddComponent<engine::Text>();
    caption.SetText(std::move(text));
    caption.SetFontSize(fontSize);
    caption.SetColor(color);
    return caption;
}

engine::Button& Press(engine::SceneObject& parent, std::string_view name, std::string text,
                      glm::vec2 position, glm::vec2 size, engine::Color color) {
    engine::Image& face = Panel(parent, name, position, size, color);
    Caption(face.GetObject(), "Text", std::move(text), {0.0f, 0.0f}, size.y * 0.42f,
            engine::Colors::White);
    return face.GetObject().AddComponent<engine::Button>();
}

}  // namespace castle::authoring
