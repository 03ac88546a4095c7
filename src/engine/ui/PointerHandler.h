#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// A widget or 3D object that takes presses: the base of Button and PointerTrigger. A press goes
// to the nearest enabled handler at or above the raycast target it landed on (a widget, or a
// collider seen through a ColliderRaycaster), which then hears about that press until its
// release. Positions are screen pixels.
class PointerHandler : public Component {
public:
    // The first active, enabled handler on the node's object, then on its parents; or null.
    static PointerHandler* NearestAt(const Transform& node);

protected:
    friend class UiEventSystem;
    friend class ColliderRaycaster;

    // When a press lands on it.
    virtual void PointerPressed(glm::vec2 /*position*/) {}
    // Every frame in which the held pointer of its press has moved.
    virtual void PointerDragged(glm::vec2 /*position*/) {}
    // When its press ends; `over` tells whether the release landed on this handler too.
    virtual void PointerReleased(glm::vec2 /*position*/, bool /*over*/) {}
};

}  // namespace engine
