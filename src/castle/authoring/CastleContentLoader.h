#pragma once

#include "castle/authoring/CastleContent.h"

#include <filesystem>

namespace castle::authoring {

// Reads scene.json and levels.json from the directory; throws engine::ContentError naming the
// file, the place in it and what was expected.
CastleContent LoadCastleContent(const std::filesystem::path& directory);

}  // namespace castle::authoring
