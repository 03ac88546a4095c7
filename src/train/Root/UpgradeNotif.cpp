/*
 * Switches the badge on while at least one watched button reports enough money. Money changes,
 * purchases and one delayed call all lead to the same recomputation, which remembers nothing
 * between calls and may therefore run at any time after the injection.
 */
#include "train/Root/UpgradeNotif.h"

#include "engine/core/Container.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/UI/Buttons/BuyButton.h"

#include <algorithm>

namespace Scripts {

void UpgradeNotif::Inject(engine::Container& container) {
    _moneyWallet = &container.Resolve<Money_Logic::MoneyWallet>();
}

void UpgradeNotif::Created() {
    // CallLater in Started finds the method by this name, so the two strings must match.
    ExposeMethod("UpdateNotifState", [this] { UpdateNotifState(); });
}

void UpgradeNotif::Started() {
    _moneyWallet->MoneyCountChanged.Subscribe(*this, [this](double) { UpdateNotifState(); });
    for (UI::Buttons::BuyButton* button : links.upgradeButtons)
        button->OnBought.Subscribe(*this, [this] { UpdateNotifState(); });
    CallLater("UpdateNotifState", FirstUpdateDelay);
}

// A finished upgrade still counts while its last price is affordable.
void UpgradeNotif::UpdateNotifState() {
    // With no buttons linked, any_of yields false and the badge is hidden.
    const bool affordable =
        std::any_of(links.upgradeButtons.begin(), links.upgradeButtons.end(),
                    [](const UI::Buttons::BuyButton* button) { return button->IsEnoughMoney(); });
    links.notifButton->SetActive(affordable);
}

}  // namespace Scripts
