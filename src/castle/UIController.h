#pragma once

#include "engine/core/Component.h"

#include <vector>

// The panels of the castle scene, as the scene sets them up. The first object of
// StartGamePanel carries the menu music; each battle panel has a child "ControlPanel".
class UIController final : public engine::Component {
public:
    engine::SceneObject* PanelSettings = nullptr;
    engine::SceneObject* PanelSpin = nullptr;
    engine::SceneObject* PanelVectory = nullptr;
    std::vector<engine::SceneObject*> StartGamePanel;
    std::vector<engine::SceneObject*> HomePanelGame;
    std::vector<engine::SceneObject*> BattlePanel;
};
