#pragma once

#include "train/UI/Buttons/BuyButton.h"

namespace Scripts::UI::Buttons::Shop_Buttons {

// Raises a coefficient by a fixed step per purchase until it reaches its maximum.
class UpgradeButton final : public BuyButton {
public:
    struct UpgradeSettings {
        float maxUpgrade = 2.0f;  // 1 to 10
        float startUpgrade = 1.0f;
        float upgradeStep = 0.1f;
    };
    struct ValueLinks {
        engine::Text* valueBefore = nullptr;
        engine::Text* moreText = nullptr;
        engine::Text* valueAfter = nullptr;
    };

    UpgradeButton(const Settings& settings, Links links, const UpgradeSettings& upgradeSettings,
                  const ValueLinks& valueLinks)
        : BuyButton(settings, std::move(links)),
          upgradeSettings(upgradeSettings),
          valueLinks(valueLinks) {}

    const UpgradeSettings upgradeSettings;
    const ValueLinks valueLinks;

    float Coefficient() const { return GetCoefficient(CurrentLevel()); }
    float GetCoefficient(std::int32_t level) const;
    bool CanBeBought() const override;

protected:
    void ChangeButtonState(double moneyCount) override;
    // The next value shows only while it is affordable at this moment; money changes alone do
    // not update it.
    void UpdateText() override;
    void ClickEvent() override;
};

}  // namespace Scripts::UI::Buttons::Shop_Buttons
