#pragma once

#include "train/authoring/ShopContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads shop.json; `turretLevels` bounds the bought turret's level. Throws engine::ContentError naming the file, the path and what was expected.
ShopContent LoadShopContent(const std::filesystem::path& file, int turretLevels);

}  // namespace Scripts::authoring
