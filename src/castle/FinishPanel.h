#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneManager;
class SettingsStore;
}  // namespace engine

class BooleanManager;

// The victory panel's plain ending until the prize screen takes its place: it shows the win or
// the loss display from the two pools (a loss wins when both are empty), and its button
// advances "LEVEL" after a win and reloads the scene. The prize arrow, its multiplier and the
// coins paid belong to that screen.
class FinishPanel final : public engine::Component {
public:
    BooleanManager* BoolController = nullptr;
    engine::SceneObject* ShowCanvasWin = nullptr;
    engine::SceneObject* ShowCanvasOver = nullptr;

    // Bound to the panel's button.
    void Continue();

protected:
    // Before set-up: the settings store and the scenes.
    void Inject(engine::Container& container) override;
    // Every frame while the panel shows: the result.
    void Step() override;

private:
    engine::SettingsStore* _settings = nullptr;
    engine::SceneManager* _scenes = nullptr;
};
