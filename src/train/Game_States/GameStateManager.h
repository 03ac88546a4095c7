#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/Game_States/GameState.h"

namespace Scripts::UI::Windows {
class WindowsManager;
}

namespace Scripts::Game_States {

// The state machine of one level: preparation, battle, then victory or failure, both final.
class GameStateManager final : public engine::Component {
public:
    struct Settings {
        float failDelay{};     // seconds from failure to the results window
        float victoryDelay{};  // seconds from victory to the results window
    };

    explicit GameStateManager(const Settings& settings) : settings(settings) {}

    const Settings settings;

    engine::Event<GameStateManager> PrepareToBattle;
    engine::Event<GameStateManager> AttackStarted;
    engine::Event<GameStateManager> Victory;
    engine::Event<GameStateManager> Fail;

    GameState CurrentState() const { return _currentState; }
    // Ignored once the level has ended. Re-entering Battle raises AttackStarted again.
    void ChangeState(GameState newState);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    GameState _currentState = GameState::PrepareToBattle;
    UI::Windows::WindowsManager* _windowsManager = nullptr;
};

}  // namespace Scripts::Game_States
