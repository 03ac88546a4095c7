#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Finds the UI font at run time. A file named by a flag or a setting comes first; otherwise
// fontconfig's match for DejaVu Sans, which fonts-dejavu-core installs, or the face it
// substitutes for it.
class FontLocator final {
public:
    static constexpr std::string_view DefaultFamily = "DejaVu Sans";

    // `preferred` when it names a regular file (an error in the log when it is set and does
    // not); else the file of fontconfig's best match for `family`. Empty when fontconfig knows
    // no font at all.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& preferred,
                                                     std::string_view family = DefaultFamily);
};

}  // namespace engine
