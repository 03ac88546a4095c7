#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class UiGroup;
}  // namespace engine
namespace Scripts::UI::Buttons::Shop_Buttons {
class UpgradeButton;
}

namespace Scripts::UI::Upgrade {

// Switches between the buy panel and the upgrade panel, and is where the game reads the three
// upgrade coefficients.
class UpgradeMenu final : public engine::Component {
public:
    struct Links {
        engine::Button* upgradeButton = nullptr;
        engine::Button* closeUpgradeButton = nullptr;
        Buttons::Shop_Buttons::UpgradeButton* damageUpgrade = nullptr;
        Buttons::Shop_Buttons::UpgradeButton* speedUpgrade = nullptr;
        Buttons::Shop_Buttons::UpgradeButton* incomeUpgrade = nullptr;
        engine::UiGroup* buyPanel = nullptr;
        engine::UiGroup* upgradePanel = nullptr;
    };

    explicit UpgradeMenu(const Links& links) : links(links) {}

    const Links links;

    // Multiplies every turret's base damage.
    float DamageCoefficient() const;
    // Divides every turret's cooldown.
    float AltSpeedCoefficient() const;
    // Money per point of damage, and the scale of the level's reward.
    float IncomeCoefficient() const;

protected:
    // Once: wires the two panel buttons.
    void Created() override;

private:
    void ShowUpgradePanel(bool shown);
};

}  // namespace Scripts::UI::Upgrade
