#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace engine {

// Passes on the presses that land on its widget as events with the pointer's screen position:
// the press, every move while held, and the release (wherever it happens).
class PointerTrigger final : public PointerHandler {
public:
    Event<PointerTrigger, glm::vec2> PointerDown;
    Event<PointerTrigger, glm::vec2> Dragged;
    Event<PointerTrigger, glm::vec2> PointerUp;

protected:
    void PointerPressed(glm::vec2 position) override { PointerDown.Raise(position); }
    void PointerDragged(glm::vec2 position) override { Dragged.Raise(position); }
    void PointerReleased(glm::vec2 position, bool) override { PointerUp.Raise(position); }
};

}  // namespace engine
