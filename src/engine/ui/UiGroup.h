#pragma once

#include "engine/core/Component.h"

namespace engine {

// Opacity and pointer flags for its object and everything under it. Nested groups multiply
// their alphas and combine their flags with AND; a disabled group counts for nothing. A widget
// under a group that is not interactable, or does not block the pointer, lets presses through
// to what lies below it.
class UiGroup final : public Component {
public:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksPointer = true;
    };

    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

    // `outer` (what the groups above make of the object) with the object's own enabled groups.
    static State Within(State outer, const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksPointer = true;
};

}  // namespace engine
