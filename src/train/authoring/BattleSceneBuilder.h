#pragma once

#include "train/authoring/TrainContent.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace Scripts {
class VibrationManager;
}
namespace Scripts::UI::Displays {
class ZombieTable;
}
namespace Scripts::Units {
class ZombieManager;
}
namespace Scripts::Weapons {
class WeaponManager;
}

namespace Scripts::authoring {

// The parts of the scene that fight the battle; BuildTrainScene calls them in its order.

// A panel of three counters, usual, fast and big, in a row centred at `position`.
UI::Displays::ZombieTable& BuildZombieTable(engine::SceneObject& parent, const char* name,
                                            glm::vec2 position);
// The banner of the last wave, hidden until the manager warns of it.
void BuildWaveMessage(engine::SceneObject& window);
// The layers, the pools, the turret templates and the vibration gate.
struct BattleServices {
    Weapons::WeaponManager* weaponManager;
    VibrationManager* vibrationManager;
};
BattleServices BuildBattleServices(engine::Scene& scene, const BattleContent& content);
Units::ZombieManager& BuildZombieManager(engine::Scene& scene, const TrainContent& content,
                                         UI::Displays::ZombieTable& zombieTable);

}  // namespace Scripts::authoring
