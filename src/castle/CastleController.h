#pragma once

#include "engine/core/Component.h"

#include <vector>

// The castle: the placement grid shown on arrival and the stand positions. Index 0 is the
// hero's; followers claim 1, 2, 3 ... in the order of their first castle frame.
class CastleController final : public engine::Component {
public:
    engine::SceneObject* ContainerGRIDS = nullptr;
    std::vector<engine::SceneObject*> ListPosition;

    // The next free index, which then moves on by one.
    int ClaimFreePosition() { return _currentFreePos++; }
    int CurrentFreePos() const { return _currentFreePos; }
    // The stand position at the index; null past the end of the list.
    engine::SceneObject* Position(int index) const {
        if (index < 0 || index >= static_cast<int>(ListPosition.size())) return nullptr;
        return ListPosition[static_cast<size_t>(index)];
    }

private:
    int _currentFreePos = 1;
};
