#pragma once

#include "train/Root/SpeedLineSettings.h"
#include "train/UI/Buttons/MultiplyButton.h"
#include "train/UI/Displays/MultiplierBar.h"
#include "train/Weapons/SpeedUpLogic.h"

#include <glm/glm.hpp>

#include <vector>

namespace Scripts::authoring {

// Where a virtual camera stands and what it looks at, as offsets from the train in its own axes
// (x to its right, y up, z ahead).
struct CameraPlacement {
    glm::vec3 followOffset{0.0f};
    glm::vec3 lookAtOffset{0.0f};
};

// The level's opening and closing: the tap speed-up, the results window's multiplier, the
// battle's speed lines, and the cameras of the preparation and of the battle.
struct FlowContent {
    Weapons::SpeedUpLogic::Settings speedUp;
    std::vector<float> multipliers;  // the zones, from the bar's left end
    UI::Displays::MultiplierBar::Settings multiplierBar;
    UI::Buttons::MultiplyButton::Settings multiplyButton;
    SpeedLineSettings::Settings speedLines;
    float speedLineEmission = 1.0f;  // the lines' authored emission rate factor
    CameraPlacement menuCamera;
    CameraPlacement attackCamera;
};

}  // namespace Scripts::authoring
