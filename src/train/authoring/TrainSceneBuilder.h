#pragma once

#include "train/authoring/TrainContent.h"

#include <filesystem>
#include <functional>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace Scripts::authoring {

inline constexpr const char* TrainSceneName = "train";

// Creates every object of the train game's scene. The creation order is the order of set-up
// and therefore of event subscriptions; the comments in the source say which rule needs which.
void BuildTrainScene(engine::Scene& scene, const TrainContent& content);

// Registers the scene so that each load reads the content again from the directory; `alsoBuild`
// adds objects of the caller's after the game's own.
void RegisterTrainScene(engine::SceneManager& scenes, std::filesystem::path contentDirectory,
                        std::function<void(engine::Scene&)> alsoBuild = {});

}  // namespace Scripts::authoring
