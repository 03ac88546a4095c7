#pragma once

#include "castle/authoring/CastleContent.h"

#include <filesystem>

namespace castle::authoring {

// Reads scene.json, levels.json and meta.json from the directory; throws engine::ContentError
// naming the file, the place in it and what was expected. Files whose texts are those of the
// last load are not parsed again.
CastleContent LoadCastleContent(const std::filesystem::path& directory);

}  // namespace castle::authoring
