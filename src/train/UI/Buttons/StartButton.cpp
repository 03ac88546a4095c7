/*
 * Waits for a click on the button of its own object, then opens the game window and puts the game
 * state manager into battle.
 */
#include "train/UI/Buttons/StartButton.h"

#include "engine/core/Container.h"
#include "engine/ui/Button.h"
#include "train/Game_States/GameStateManager.h"
#include "train/UI/Windows/WindowsManager.h"

namespace Scripts::UI::Buttons {

void StartButton::Inject(engine::Container& container) {
    _windowsManager = &container.Resolve<Windows::WindowsManager>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void StartButton::Started() {
    _attackButton = GetComponent<engine::Button>();
    _attackButton->Clicked.Subscribe(*this, [this] { StartWave(); });
}

void StartButton::StartWave() {
    // Swapped first, so the battle state begins with the window change already requested.
    _windowsManager->SwapWindow(Windows::WindowType::Game);
    _gameStateManager->ChangeState(Game_States::GameState::Battle);
}

}  // namespace Scripts::UI::Buttons
