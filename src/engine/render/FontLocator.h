#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Finds the UI font at run time. A file named by a flag or a setting comes first; otherwise
// DejaVu Sans, which fonts-dejavu-core installs, is looked for in the usual font directories.
class FontLocator final {
public:
    static constexpr std::string_view DefaultFontFile = "DejaVuSans.ttf";

    // The user's and the system's font directories, from XDG_DATA_HOME and XDG_DATA_DIRS with
    // their standard defaults.
    static std::vector<std::filesystem::path> SearchDirectories();

    // `preferred` when it names a regular file (an error in the log when it is set and does
    // not); else the first DefaultFontFile found under the directories, searched in order and
    // through their subdirectories. Empty when there is none.
    static std::optional<std::filesystem::path> Find(
        const std::filesystem::path& preferred,
        const std::vector<std::filesystem::path>& directories = SearchDirectories());
};

}  // namespace engine
