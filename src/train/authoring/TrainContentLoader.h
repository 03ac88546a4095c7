#pragma once

#include "train/authoring/TrainContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads scene.json, levels.json and battle.json from the directory; throws engine::ContentError naming the
// file, the place in it and what was expected.
TrainContent LoadTrainContent(const std::filesystem::path& directory);

}  // namespace Scripts::authoring
