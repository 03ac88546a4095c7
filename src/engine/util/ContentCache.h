#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The texts of the files as they stand; none when a file cannot be read whole.
std::optional<std::vector<std::string>> ReadContentTexts(
    const std::vector<std::filesystem::path>& files);

// What a loader made of a set of content files, kept for as long as their texts stay the same:
// a scene rebuilt from unchanged files reads them again but parses and checks nothing. Texts,
// not modification times, tell a change, so a file rewritten within one clock tick is seen. A
// load that throws leaves nothing behind: a broken file gives its error every time.
template <typename Content>
class ContentCache final {
public:
    Content Get(const std::vector<std::filesystem::path>& files,
                const std::function<Content()>& load) {
        std::optional<std::vector<std::string>> texts = ReadContentTexts(files);
        // The loader tells what is wrong with a file it cannot read.
        if (!texts) return load();
        {
            const std::lock_guard lock(_mutex);
            const auto found = _entries.find(files);
            if (found != _entries.end() && found->second.texts == *texts)
                return found->second.content;
        }
        Content content = load();
        // Kept only if no file changed while the loader read it.
        if (ReadContentTexts(files) == texts) {
            const std::lock_guard lock(_mutex);
            if (_entries.size() >= MaxEntries && !_entries.contains(files)) _entries.clear();
            _entries.insert_or_assign(files, Entry{std::move(*texts), content});
        }
        return content;
    }

private:
    // A run loads from one or two directories; tests load from many copies.
    static constexpr std::size_t MaxEntries = 4;

    struct Entry {
        std::vector<std::string> texts;
        Content content;
    };

    std::mutex _mutex;
    std::map<std::vector<std::filesystem::path>, Entry> _entries;
};

}  // namespace engine
