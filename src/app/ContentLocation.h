#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The places game content may come from, in the order they are tried.
struct ContentSearch {
    std::filesystem::path commandLine;  // --content
    std::filesystem::path environment;  // ARCADE_CONTENT
    std::filesystem::path executable;   // the running program's own file
    // Where an install puts the content, relative to the program's directory.
    std::filesystem::path installedRelative;
    // The build tree the program was built in, and the source tree's content beside it.
    std::filesystem::path buildTree;
    std::filesystem::path sourceContent;

    // The search of this very program: its command line, environment, path and build layout.
    static ContentSearch ForThisProgram(std::filesystem::path commandLine);
};

struct ContentPlace {
    std::filesystem::path directory;
    std::string origin;  // how the place was named, for the error that lists them
};

// The places in the order tried; the source tree only when the program runs from its build tree.
std::vector<ContentPlace> ContentPlaces(const ContentSearch& search);

// True when the directory holds the content folder of at least one game.
bool HoldsGameContent(const std::filesystem::path& directory);

// The first place that holds game content; throws std::runtime_error listing every place tried.
std::filesystem::path LocateContent(const ContentSearch& search);

}  // namespace app
