#pragma once

namespace Scripts::UI::Buttons {

// BuyWithADs: not enough money, the button cannot be pressed.
enum class ButtonBuyState { BuyWithMoney = 0, BuyWithADs = 1, MaxLevel = 2 };

}  // namespace Scripts::UI::Buttons
