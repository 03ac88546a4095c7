#pragma once

#include "train/Root/SpeedLineSettings.h"
#include "train/UI/Buttons/MultiplyButton.h"
#include "train/UI/Displays/MultiplierBar.h"
#include "train/Weapons/SpeedUpLogic.h"

#include <vector>

namespace Scripts::authoring {

// The level's opening and closing: the tap speed-up, the results window's multiplier and the
// battle's speed lines.
struct FlowContent {
    Weapons::SpeedUpLogic::Settings speedUp;
    std::vector<float> multipliers;  // the zones, from the bar's left end
    UI::Displays::MultiplierBar::Settings multiplierBar;
    UI::Buttons::MultiplyButton::Settings multiplyButton;
    SpeedLineSettings::Settings speedLines;
    float speedLineEmission = 1.0f;  // the lines' authored emission rate factor
};

}  // namespace Scripts::authoring
