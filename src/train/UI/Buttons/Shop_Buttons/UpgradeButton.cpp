#include "train/UI/Buttons/Shop_Buttons/UpgradeButton.h"

#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "train/Money_Logic/MoneyWallet.h"

namespace Scripts::UI::Buttons::Shop_Buttons {

float UpgradeButton::GetCoefficient(std::int32_t level) const {
    return upgradeSettings.startUpgrade + upgradeSettings.upgradeStep * static_cast<float>(level);
}

bool UpgradeButton::CanBeBought() const {
    return IsEnoughMoney() && Coefficient() < upgradeSettings.maxUpgrade;
}

void UpgradeButton::ChangeButtonState(double moneyCount) {
    if (upgradeSettings.maxUpgrade <= Coefficient()) {
        SetUIState(ButtonBuyState::MaxLevel);
        return;
    }
    BuyButton::ChangeButtonState(moneyCount);
}

void UpgradeButton::UpdateText() {
    BuyButton::UpdateText();
    const bool next = CanBeBought();
    valueLinks.moreText->GetObject().SetActive(next);
    valueLinks.valueAfter->GetObject().SetActive(next);
    valueLinks.valueBefore->SetText(engine::Format::General(Coefficient()));
    valueLinks.valueAfter->SetText(engine::Format::General(GetCoefficient(CurrentLevel() + 1)));
}

// Unlike the other buttons, an upgrade judges its look at once, so that it shows its maximum
// or its unaffordable look right after the purchase.
void UpgradeButton::ClickEvent() {
    BuyButton::ClickEvent();
    ChangeButtonState(Wallet().MoneyCount());
}

}  // namespace Scripts::UI::Buttons::Shop_Buttons
