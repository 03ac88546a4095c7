#pragma once

#include "engine/core/Component.h"

namespace engine {
class Input;
}

class BooleanManager;

// Turns the held pointer into a sideways drag amount: the pointer's x since the press, in
// units of half the screen width.
class ManagerPlayerEvents final : public engine::Component {
public:
    BooleanManager* ManagerBool = nullptr;

    float MoveMouseX() const { return _moveMouseX; }

protected:
    // Before set-up: takes the pointer.
    void Inject(engine::Container& container) override;
    // Every frame while the run is on: the drag amount.
    void Step() override;

private:
    float NormalisedX() const;

    engine::Input* _input = nullptr;
    float _moveMouseX = 0.0f;
    float _initialPosition = 0.0f;
    bool _checkMouseDown = true;
};
