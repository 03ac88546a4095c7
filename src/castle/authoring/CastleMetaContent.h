#pragma once

#include "castle/ControllerFinish.h"
#include "castle/ImageLoader.h"
#include "castle/ImageLoaderNext.h"
#include "castle/SettingPanel.h"
#include "castle/SpineController.h"
#include "castle/WheelRotation.h"

#include <filesystem>

namespace castle::authoring {

// The finish screen, the spin wheel, the settings panel and the remote pictures, from meta.json.
struct MetaContent {
    ControllerFinish::Settings finish;
    SpineController::Settings wheel;
    WheelRotation::Settings decoration;
    SettingPanel::Settings panel;
    ImageLoader::Settings icon;
    ImageLoaderNext::Settings pictures;
};

// The pictures strip has room for this many.
inline constexpr size_t MaxPictures = 4;

// Reads meta.json from the directory; throws engine::ContentError naming the file, the place in
// it and what was expected.
MetaContent LoadMetaContent(const std::filesystem::path& directory);

}  // namespace castle::authoring
