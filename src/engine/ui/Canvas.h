#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Input;

// The root of a tree of widgets, drawn over the scene in screen space. Widgets are laid out in
// canvas units on a portrait reference of 1080 x 1920, scaled to the screen so that the whole
// reference always fits: the scale is the smaller of screen width / 1080 and screen height /
// 1920. A phone taller than 9:16 thus matches the width and gains canvas height, a wide window
// matches the height and gains canvas width; rects anchored to an edge follow that edge. The
// canvas covers the whole screen, with the origin at its bottom-left corner. Canvases are drawn
// by sort order, higher on top, equal orders in creation order.
class Canvas final : public Component {
public:
    static constexpr glm::vec2 ReferenceResolution{1080.0f, 1920.0f};

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    glm::vec2 Size() const;
    glm::vec2 ScreenSize() const;

protected:
    // Takes the input service for the screen size.
    void Inject(Container& container) override;
    // Once, as the canvas is added to its scene: the scene's UI event system starts using it.
    void Created() override;

private:
    const Input* _input = nullptr;
    int _sortOrder = 0;
};

}  // namespace engine
