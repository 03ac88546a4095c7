#pragma once

#include "engine/core/Component.h"

// Forwards the full-screen control's pointer down, drag and up to the hero.
class ManagerMouseClick final : public engine::Component {
public:
    void PointerDown();
    void DrageMove();
    void PointerUp();
};
