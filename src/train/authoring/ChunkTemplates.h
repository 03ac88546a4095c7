#pragma once

#include "train/Levels/LevelChunks.h"
#include "train/authoring/TrainContent.h"

namespace Scripts::authoring {

// The three chunk templates of a location: the curve points, the trigger volume with its
// finish position, the stored length, and the rails and ground that show the piece.
Levels::LevelChunks MakeLocationChunks(const LocationContent& location);

}  // namespace Scripts::authoring
