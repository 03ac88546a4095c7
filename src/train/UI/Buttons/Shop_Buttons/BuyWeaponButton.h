#pragma once

#include "train/UI/Buttons/BuyButton.h"

namespace Scripts::Slot_Logic {
class SlotManager;
}

namespace Scripts::UI::Buttons::Shop_Buttons {

// Buys a turret into the train's first free slot.
class BuyWeaponButton final : public BuyButton {
public:
    struct WeaponSettings {
        std::int32_t weaponLevel = 1;  // 1-based: the turret's template level is one less
    };

    BuyWeaponButton(const Settings& settings, Links links, const WeaponSettings& weaponSettings)
        : BuyButton(settings, std::move(links)), weaponSettings(weaponSettings) {}

    const WeaponSettings weaponSettings;

    // The look follows the money alone, so with a full train the button may look affordable
    // while a press does nothing.
    bool CanBeBought() const override;

protected:
    void Inject(engine::Container& container) override;
    void ClickEvent() override;

private:
    Slot_Logic::SlotManager* _slotManager = nullptr;
};

}  // namespace Scripts::UI::Buttons::Shop_Buttons
