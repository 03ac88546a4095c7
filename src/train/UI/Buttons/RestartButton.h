#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneManager;
}

namespace Scripts::UI::Buttons {

// Reloads the scene at once: the next level after a victory, the same one after a failure.
class RestartButton final : public engine::Component {
public:
    void Restart();

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    engine::SceneManager* _scenes = nullptr;
};

}  // namespace Scripts::UI::Buttons
