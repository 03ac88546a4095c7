/*
 * Builds an ordered list of font directories from the environment, then walks them until the
 * wanted file turns up. File system calls take an error code instead of throwing, so a missing or
 * unreadable directory counts as holding no font and the search moves on.
 */
#include "engine/render/FontLocator.h"

#include "engine/util/Log.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    // An unset variable and an empty one both come back empty, so callers apply the same default
    // to either.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<fs::path> FindUnder(const fs::path& directory, std::string_view fileName) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) return std::nullopt;
    const auto options = fs::directory_options::skip_permission_denied;
    // An error while opening or advancing ends the walk of this directory with no result. Links to
    // directories are not followed, which keeps link loops out; the name must match exactly, case
    // included.
    for (fs::recursive_directory_iterator it(directory, options, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == fileName && IsRegularFile(it->path())) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> FontLocator::SearchDirectories() {
    std::vector<fs::path> directories;
    const std::string home = Environment("HOME");
    std::string dataHome = Environment("XDG_DATA_HOME");
    // Without HOME the user's directories are left out, unless XDG_DATA_HOME names one.
    if (dataHome.empty() && !home.empty()) dataHome = home + "/.local/share";
    if (!dataHome.empty()) directories.push_back(fs::path(dataHome) / "fonts");
    if (!home.empty()) directories.push_back(fs::path(home) / ".fonts");
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= dataDirs.size()) {
        // When no colon is left, find returns npos and min turns it into the end of the string.
        // Empty entries are skipped: "/a::/b" has ends at 2, 3 and 6 and yields /a/fonts and
        // /b/fonts.
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start)
            directories.push_back(fs::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    return directories;
}

std::optional<fs::path> FontLocator::Find(const fs::path& preferred,
                                          const std::vector<fs::path>& directories) {
    if (!preferred.empty()) {
        if (IsRegularFile(preferred)) return preferred;
        // A bad preferred path is reported but not fatal; the search goes on for the default font.
        Log::Error("font '{}' is not a readable file: looking for {} instead", preferred.string(),
                   DefaultFontFile);
    }
    for (const fs::path& directory : directories) {
        if (auto found = FindUnder(directory, DefaultFontFile)) return found;
    }
    return std::nullopt;
}

}  // namespace engine
