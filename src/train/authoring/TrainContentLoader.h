#pragma once

#include "train/authoring/TrainContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads scene.json, levels.json, battle.json, shop.json and flow.json from the directory;
// throws engine::ContentError naming the file, the place in it and what was expected. Files
// whose texts are those of the last load are not parsed again.
TrainContent LoadTrainContent(const std::filesystem::path& directory);

}  // namespace Scripts::authoring
