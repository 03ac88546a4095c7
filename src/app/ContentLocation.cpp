/*
 * Finds the folder that game content is loaded from by listing candidate places and taking the
 * first that passes a check on disk. ContentPlaces turns a ContentSearch into an ordered list, and
 * LocateContent walks it with HoldsGameContent, keeping the text of each failure for its error.
 * The search is plain data, so the list depends only on the values given, apart from the path
 * resolution in IsWithin.
 */
#include "app/ContentLocation.h"

#include "app/launcher/GameEntry.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path ExecutablePath() {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

fs::path EnvironmentPath(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? fs::path() : fs::path(value);
}

// Resolves symlinks as far as the path exists; if that fails, only "." and ".." are folded by
// text, so a comparison can still be made without throwing.
fs::path Canonical(const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// Compares whole path components, not characters: /b/arcade/bin/x is within /b/arcade because the
// outer path runs out first, while /b/arcade2/x differs at the second name and is not. A path
// counts as within itself.
bool IsWithin(const fs::path& path, const fs::path& directory) {
    const fs::path inner = Canonical(path);
    const fs::path outer = Canonical(directory);
    const auto [innerEnd, outerEnd] =
        std::mismatch(inner.begin(), inner.end(), outer.begin(), outer.end());
    return outerEnd == outer.end();
}

}  // namespace

ContentSearch ContentSearch::ForThisProgram(fs::path commandLine) {
    return {.commandLine = std::move(commandLine),
            .environment = EnvironmentPath("ARCADE_CONTENT"),
            .executable = ExecutablePath(),
            .installedRelative = ARCADE_INSTALLED_CONTENT,
            .buildTree = ARCADE_BUILD_TREE,
            .sourceContent = ARCADE_SOURCE_CONTENT};
}

std::vector<ContentPlace> ContentPlaces(const ContentSearch& search) {
    std::vector<ContentPlace> places;
    if (!search.commandLine.empty()) places.push_back({search.commandLine, "--content"});
    if (!search.environment.empty()) places.push_back({search.environment, "ARCADE_CONTENT"});
    // Both remaining places are judged from the program's own path, so neither can be offered
    // without it.
    if (search.executable.empty()) return places;
    const fs::path programDirectory = search.executable.parent_path();
    places.push_back({(programDirectory / search.installedRelative).lexically_normal(),
                      "installed beside " + search.executable.string()});
    if (!search.buildTree.empty() && IsWithin(search.executable, search.buildTree)) {
        places.push_back({search.sourceContent, "the source tree of this build"});
    }
    return places;
}

bool HoldsGameContent(const fs::path& directory) {
    std::error_code error;
    // The error_code overload makes an unreadable or absent folder count as false instead of
    // throwing, so the search moves on to the next place.
    return std::ranges::any_of(Games, [&](const GameEntry& game) {
        return fs::is_directory(directory / game.scene, error);
    });
}

fs::path LocateContent(const ContentSearch& search) {
    const std::vector<ContentPlace> places = ContentPlaces(search);
    std::string looked;
    for (const ContentPlace& place : places) {
        if (HoldsGameContent(place.directory)) return place.directory;
        looked += "\n  " + place.directory.string() + " (" + place.origin + ")";
    }
    // Joins the scene names for the message: scenes a and b give "a/ or b/".
    std::string folders;
    for (const GameEntry& game : Games)
        folders += (folders.empty() ? "" : " or ") + std::string(game.scene) + "/";
    throw std::runtime_error("no game content found (a folder holding " + folders +
                             "); looked in:" + looked +
                             "\nname it with --content DIR or ARCADE_CONTENT=DIR");
}

}  // namespace app
