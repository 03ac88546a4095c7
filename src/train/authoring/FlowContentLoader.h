#pragma once

#include "train/authoring/FlowContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads flow.json; throws the content reader's error naming the file and key at fault.
FlowContent LoadFlowContent(const std::filesystem::path& file);

}  // namespace Scripts::authoring
