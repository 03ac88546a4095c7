#include "engine/util/ContentParsing.h"

#include "engine/util/ContentReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

using Event = nlohmann::json::parse_event_t;

// Reads at most one byte past the limit, so a huge file or an endless device costs nothing.
std::string ReadBounded(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw ContentError(fmt::format("{}: cannot be read (not a file)", file.string()));
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    // Room for the file as it stands and a byte more, rather than a zeroed megabyte for every
    // small file; a file that has grown since is read on up to a byte past the limit.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string text(static_cast<size_t>(std::min(error ? 0 : size, MaxContentBytes)) + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    size_t filled = static_cast<size_t>(stream.gcount());
    if (filled == text.size() && filled <= MaxContentBytes) {
        text.resize(MaxContentBytes + 1);
        stream.read(text.data() + filled, static_cast<std::streamsize>(text.size() - filled));
        filled += static_cast<size_t>(stream.gcount());
    }
    text.resize(filled);
    if (text.size() > MaxContentBytes) {
        throw ContentError(fmt::format("{}: larger than the {} bytes a content file may have",
                                       file.string(), MaxContentBytes));
    }
    return text;
}

std::string LineAndColumn(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
    const size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    const size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

void RefuseNulBytes(const std::string& text, const std::filesystem::path& file) {
    const size_t nul = text.find('\0');
    if (nul == std::string::npos) return;
    throw ContentError(fmt::format("{}: {}: a NUL byte; content is JSON text", file.string(),
                                   LineAndColumn(text, nul)));
}

// The parser's own words without its prefix and place, and never more than a short excerpt of
// the token it stopped in.
std::string ParserReason(const nlohmann::json::parse_error& error) {
    std::string reason = error.what();
    const size_t place = reason.find(": ", reason.find("column"));
    if (place != std::string::npos) reason.erase(0, place + 2);
    return reason.size() > 120 ? reason.substr(0, 117) + "..." : reason;
}

// Follows the parser through the document, so that a fault found while parsing can be
// reported at its place, and refuses what the parsed value could no longer show.
class PlaceTracker final {
public:
    explicit PlaceTracker(std::string file) : _file(std::move(file)) {}

    bool Follow(Event event, const nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (static_cast<int>(_open.size()) >= MaxContentDepth)
                    Fail(Place(), fmt::format("nested deeper than {} levels", MaxContentDepth));
                _open.push_back({event == Event::object_start, {}, 0, {}});
                break;
            case Event::key: {
                Container& object = _open.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second)
                    Fail(Place(), "a key given twice in one object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                _open.pop_back();
                Advance();
                break;
            case Event::value:
                Advance();
                break;
        }
        return true;
    }

    std::string Place() const {
        std::string place;
        for (const Container& open : _open) {
            if (open.isObject && !open.key.empty())
                place += "/" + open.key;
            else if (!open.isObject)
                place += fmt::format("/{}", open.index);
        }
        return place.empty() ? "/" : place;
    }

    [[noreturn]] void Fail(const std::string& place, std::string_view reason) const {
        throw ContentError(fmt::format("{}: {}: {}", _file, place, reason));
    }

private:
    struct Container {
        bool isObject;
        std::string key;  // the member being read
        size_t index;     // the element being read
        std::set<std::string> keys;
    };

    void Advance() {
        if (!_open.empty() && !_open.back().isObject) ++_open.back().index;
    }

    std::string _file;
    std::vector<Container> _open;
};

}  // namespace

nlohmann::json ParseContentFile(const std::filesystem::path& file) {
    const std::string text = ReadBounded(file);
    RefuseNulBytes(text, file);
    PlaceTracker tracker(file.string());
    try {
        return nlohmann::json::parse(text, [&tracker](int, Event event, nlohmann::json& parsed) {
            return tracker.Follow(event, parsed);
        });
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(fmt::format("{}: {}: not valid JSON ({})", file.string(),
                                       LineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1),
                                       ParserReason(error)));
    } catch (const nlohmann::json::out_of_range&) {
        tracker.Fail(tracker.Place(), "a number outside the range of a double");
    }
}

}  // namespace engine
