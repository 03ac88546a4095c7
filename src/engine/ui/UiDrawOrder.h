#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiPlacement.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Scene;

// The graphics of a scene in the order they are drawn, back to front: canvases by sort order
// (equal orders in creation order), and inside a canvas its hierarchy depth first, each object
// before its children and later siblings over earlier ones. Only enabled graphics on active
// objects under an enabled canvas; a canvas under another canvas is drawn as part of it. One
// pass lays out every rect and combines every group on the way down.
class UiDrawOrder final {
public:
    struct Item {
        Graphic* graphic;
        // Where the graphic's rect lies, turned about its pivot.
        UiPlacement placement;
        // What the groups at and above the graphic's object make of it.
        UiGroup::State groups;

        // The graphic's colour with its alpha times the groups' alpha.
        Color DrawnColor() const;
        // Whether a press at the point stops here rather than passing through to what lies
        // below; it reaches a handler only if the groups are interactable too.
        bool StopsPressAt(glm::vec2 screenPoint) const;
    };

    static std::vector<Item> Collect(const Scene& scene);
    // The last item that Collect would give for the scene of these canvases (those on its
    // active objects) whose graphic stops a press at the point, found from the front without
    // laying out the rest.
    static std::optional<Item> TopAt(std::vector<Canvas*> canvases, glm::vec2 screenPoint);
};

}  // namespace engine
