#pragma once

#include "train/authoring/FlowContent.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace Scripts::Resources {
class ServicesInstaller;
}

namespace Scripts::authoring {

// Where the level flow's objects go.
struct FlowParents {
    engine::SceneObject* gameWindow = nullptr;
    engine::SceneObject* resultsWindow = nullptr;
    engine::SceneObject* train = nullptr;
    engine::SceneObject* menuCamera = nullptr;  // a virtual camera
};

// The tap speed-up, the battle HUD, the results window, the attack camera and the speed lines.
void BuildLevelFlow(engine::Scene& scene, const FlowParents& parents, const FlowContent& content,
                    Resources::ServicesInstaller& installer);

}  // namespace Scripts::authoring
