#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A press that is released over the same button clicks it: `Clicked` is raised, once per
// press. A button that is not interactable still takes presses, so nothing below sees them; it
// is clicked if it is interactable at the release, whatever it was at the press (a shop button
// unlocked by money earned while the finger is down).
class Button final : public PointerHandler {
public:
    Event<Button> Clicked;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

protected:
    void PointerReleased(glm::vec2 position, bool over) override;

private:
    bool _interactable = true;
};

}  // namespace engine
