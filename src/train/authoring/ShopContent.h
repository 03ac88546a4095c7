#pragma once

#include "train/Input_Logic/DragManager.h"
#include "train/Root/CoinsAnimation.h"
#include "train/Slot_Logic/Slot.h"
#include "train/UI/Buttons/BuyButton.h"
#include "train/UI/Buttons/Shop_Buttons/BuyWeaponButton.h"
#include "train/UI/Buttons/Shop_Buttons/UpgradeButton.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Scripts::authoring {

struct UpgradeContent {
    std::string title;
    UI::Buttons::BuyButton::Settings price;
    UI::Buttons::Shop_Buttons::UpgradeButton::UpgradeSettings upgrade;
};

// The slots on the train, the shop and its upgrades, dragging and the coin flight.
struct ShopContent {
    Slot_Logic::Slot::Settings slot;
    std::vector<glm::vec3> slotPositions;  // in the train's frame; the order purchases fill
    glm::vec3 slotSize{1.0f, 0.12f, 1.0f};  // the pointer's box over a pad
    Input_Logic::DragManager::Settings drag;
    UI::Buttons::BuyButton::Settings weaponPrice;
    UI::Buttons::Shop_Buttons::BuyWeaponButton::WeaponSettings weapon;
    UpgradeContent damage;
    UpgradeContent speed;
    UpgradeContent income;
    CoinsAnimation::Settings coins;
};

}  // namespace Scripts::authoring
