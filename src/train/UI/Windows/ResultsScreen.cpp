/*
 * Fills the results window when the game state manager raises Victory or Fail. Both paths share
 * UpdateResults and differ only in the banner: the zombie table and the reward are worked out
 * alike, so a lost battle also earns money for the damage done.
 */
#include "train/UI/Windows/ResultsScreen.h"

#include "engine/core/Container.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "train/Game_States/GameStateManager.h"
#include "train/UI/Buttons/MultiplyButton.h"
#include "train/UI/Displays/MoneyDisplay.h"
#include "train/UI/Displays/ZombieTable.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/Units/ZombieManager.h"

#include <cstdint>

namespace Scripts::UI::Windows {

void ResultsScreen::Inject(engine::Container& container) {
    _zombieManager = &container.Resolve<Units::ZombieManager>();
    _upgradeMenu = &container.Resolve<UI::Upgrade::UpgradeMenu>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void ResultsScreen::Started() {
    _gameStateManager->Victory.Subscribe(*this, [this] { UpdateResults(true); });
    _gameStateManager->Fail.Subscribe(*this, [this] { UpdateResults(false); });
}

void ResultsScreen::UpdateResults(bool isWin) {
    links.winResults->SetActive(isWin);
    links.loseResults->SetActive(!isWin);
    links.zombieTable->UpdatePanel(_zombieManager->DeadZombies());
    // The cast drops the fraction: 130 lost health at a coefficient of 1.25 is 162.5 and pays 162.
    // The button and both texts use this one whole number, so they start from the same amount.
    const auto reward =
        static_cast<std::int32_t>(_zombieManager->LostHp() * _upgradeMenu->IncomeCoefficient());
    links.multiplyButton->SetReward(reward);
    const std::string money = Displays::MoneyDisplay::MoneyText(static_cast<float>(reward));
    links.rewardText->SetText(money);
    links.getOnlyButtonText->SetText("Get only" + money);
}

}  // namespace Scripts::UI::Windows
