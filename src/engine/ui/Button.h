#pragma once

#include "engine/event/Event.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A press that is released over the same button clicks it: `Clicked` is raised, once per
// press. A button that is not interactable still takes presses, so nothing below sees them; it
// is clicked if it is interactable at the release, whatever it was at the press (a shop button
// unlocked by money earned while the finger is down). While it is not interactable, the graphic
// on its own object (its background, not the labels over it) is tinted grey and half clear.
class Button final : public PointerHandler {
public:
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    Event<Button> Clicked;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

protected:
    // Once, as the button is added to its scene: its graphic takes the tint of its state.
    void Created() override;
    void PointerReleased(glm::vec2 position, bool over) override;

private:
    void ApplyTint();

    bool _interactable = true;
    Graphic* _graphic = nullptr;  // the graphic on this object that takes the tint
};

}  // namespace engine
