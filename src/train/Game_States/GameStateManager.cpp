/*
 * Moves a level between its phases and raises one event per accepted change, so that listeners
 * such as the camera manager can react. Either ending also asks the windows manager for the
 * results window, with the delay set for that ending.
 */
#include "train/Game_States/GameStateManager.h"

#include "engine/core/Container.h"
#include "train/UI/Windows/WindowsManager.h"

#include <stdexcept>

namespace Scripts::Game_States {

void GameStateManager::Inject(engine::Container& container) {
    _windowsManager = &container.Resolve<UI::Windows::WindowsManager>();
}

void GameStateManager::Started() {
    // The field already holds this state; the call is made so that PrepareToBattle is raised.
    ChangeState(GameState::PrepareToBattle);
}

void GameStateManager::ChangeState(GameState newState) {
    if (_currentState == GameState::Victory || _currentState == GameState::Fail) return;
    // Stored before any event goes out, so a handler that asks for CurrentState gets the new one.
    _currentState = newState;
    switch (newState) {
        case GameState::PrepareToBattle:
            PrepareToBattle.Raise();
            return;
        case GameState::Battle:
            AttackStarted.Raise();
            return;
        case GameState::Victory:
            Victory.Raise();
            _windowsManager->SwapWindow(UI::Windows::WindowType::Results, settings.victoryDelay);
            return;
        case GameState::Fail:
            Fail.Raise();
            _windowsManager->SwapWindow(UI::Windows::WindowType::Results, settings.failDelay);
            return;
    }
    throw std::out_of_range("newState");
}

}  // namespace Scripts::Game_States
