#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::UI::Windows {
class WindowsManager;
}

namespace Scripts::UI::Buttons {

// The preparation window's start button: shows the battle HUD and starts the battle.
class StartButton final : public engine::Component {
public:
    void StartWave();

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    engine::Button* _attackButton = nullptr;
    Windows::WindowsManager* _windowsManager = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
};

}  // namespace Scripts::UI::Buttons
