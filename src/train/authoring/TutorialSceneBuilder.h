#pragma once

#include "train/authoring/ShopSceneBuilder.h"

namespace engine {
class Button;
}

namespace Scripts::authoring {

// The tutorial's overlay over every window, under the loading cover, with its pointers beside
// the shop's and the start wave's buttons; and the tutorial manager that drives it.
void BuildTutorial(engine::Scene& scene, engine::Canvas& canvas, const Shop& shop,
                   engine::Button& startWave, Resources::ServicesInstaller& installer);

}  // namespace Scripts::authoring
