#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Scripts::Money_Logic {
class MoneyWallet;
}
namespace Scripts::UI::Buttons {
class BuyButton;
}

namespace Scripts {

// A badge on the way into the upgrade panel, shown while any watched upgrade is affordable.
class UpgradeNotif final : public engine::Component {
public:
    static constexpr float FirstUpdateDelay = 0.1f;  // seconds of game time

    struct Links {
        std::vector<UI::Buttons::BuyButton*> upgradeButtons;
        engine::SceneObject* notifButton = nullptr;
    };

    explicit UpgradeNotif(Links links) : links(std::move(links)) {}

    const Links links;

    void UpdateNotifState();

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    // Once, before the first frame's steps: follows the money and the purchases; until the
    // first update the badge keeps the look it was built with.
    void Started() override;

private:
    Money_Logic::MoneyWallet* _moneyWallet = nullptr;
};

}  // namespace Scripts
