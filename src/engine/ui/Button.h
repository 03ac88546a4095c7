#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A press that is released over the same button clicks it: `Clicked` is raised, once per
// press. A button that is not interactable still takes presses, so nothing below sees them,
// but it is clicked only when it was interactable both at the press and at the release.
class Button final : public PointerHandler {
public:
    Event<Button> Clicked;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

protected:
    void PointerPressed(glm::vec2 position) override;
    void PointerReleased(glm::vec2 position, bool over) override;

private:
    bool _interactable = true;
    bool _armed = false;
};

}  // namespace engine
