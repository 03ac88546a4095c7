#pragma once

#include "engine/core/Component.h"

// The three key icons, hidden until a pickup shows them.
class DataManager final : public engine::Component {
public:
    engine::SceneObject* KeyOne = nullptr;
    engine::SceneObject* KeyTwo = nullptr;
    engine::SceneObject* KeyThree = nullptr;
};
