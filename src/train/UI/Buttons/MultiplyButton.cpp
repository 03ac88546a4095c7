/*
 * Shows the level reward times the bar's current multiplier and pays the extra on a press.
 * SetReward supplies the base amount, and each value change of the bar refreshes the shown total.
 * A press stops the pointer, adds the bonus to the wallet and starts the routine that reloads the
 * scene.
 */
#include "train/UI/Buttons/MultiplyButton.h"

#include "engine/core/Container.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/UI/Displays/MoneyDisplay.h"
#include "train/UI/Displays/MultiplierBar.h"
#include "train/UI/Windows/WindowsManager.h"

namespace Scripts::UI::Buttons {

void MultiplyButton::Inject(engine::Container& container) {
    _moneyWallet = &container.Resolve<Money_Logic::MoneyWallet>();
    _windowsManager = &container.Resolve<Windows::WindowsManager>();
    _scenes = &container.Resolve<engine::SceneManager>();
}

void MultiplyButton::Created() {
    _button = GetComponent<engine::Button>();
    _button->Clicked.Subscribe(*this, [this] { MultiplyMoney(); });
    links.multiplierBar->OnValueChanged.Subscribe(*this, [this] {
        UpdateAmount(static_cast<std::int32_t>(links.multiplierBar->GetMultiplayer() *
                                               static_cast<float>(_reward)));
    });
}

void MultiplyButton::SetReward(std::int32_t reward) {
    _reward = reward;
    UpdateAmount(reward);
}

void MultiplyButton::UpdateAmount(std::int32_t amount) {
    links.amountText->SetText(Displays::MoneyDisplay::MoneyText(static_cast<float>(amount)));
}

void MultiplyButton::MultiplyMoney() {
    if (_wasPressed) return;
    _wasPressed = true;
    // Stopped before the multiplier is read below, so the bonus is taken from the halted pointer.
    links.multiplierBar->StopPointer();
    // Pays only the part above the base reward: a reward of 200 at 2.5 shows 500 but adds (2.5 -
    // 1) * 200 = 300. Fractions are dropped.
    const auto bonus = static_cast<std::int32_t>((links.multiplierBar->GetMultiplayer() - 1.0f) *
                                                 static_cast<float>(_reward));
    _moneyWallet->Add(static_cast<float>(bonus));
    if (links.effectObject) links.effectObject->SetActive(true);
    StartRoutine(RestartAfterDelay());
}

engine::Routine MultiplyButton::RestartAfterDelay() {
    co_await engine::WaitSeconds{settings.restartDelay};
    _windowsManager->OpenLoadingScreen(true);
    // Gives the loading screen its full duration before the scene is replaced.
    co_await engine::WaitSeconds{Windows::WindowsManager::LoadingScreenDuration};
    Levels::LevelManager::RestartForce(*_scenes);
}

}  // namespace Scripts::UI::Buttons
