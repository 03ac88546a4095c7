#include "engine/services/FileAnalytics.h"

#include "engine/util/Log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// ordered_json keeps the members in the order the game wrote them.
using Json = nlohmann::ordered_json;

// Deeper parameters are refused: writing them back out recurses once per level.
constexpr int MaxDepth = 64;

Json Parameters(const AnalyticsEvent& event) {
    try {
        Json parsed = Json::parse(event.parameters, [](int depth, Json::parse_event_t, Json&) {
            if (depth > MaxDepth) throw std::runtime_error("nested too deeply");
            return true;
        });
        if (parsed.is_object()) return parsed;
        Log::Error("analytics event '{}': parameters are not a JSON object; kept as text",
                   event.name);
    } catch (const std::exception& error) {
        Log::Error("analytics event '{}': parameters are not valid JSON ({}); kept as text",
                   event.name, error.what());
    }
    return Json(event.parameters);
}

std::string Line(const AnalyticsEvent& event) {
    const std::time_t time = std::chrono::system_clock::to_time_t(event.reportedAt);
    Json line;
    line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(time));
    line["event"] = event.name;
    line["parameters"] = Parameters(event);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

FileAnalytics::FileAnalytics(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory / FileName) {}

FileAnalytics::~FileAnalytics() {
    Flush();
}

bool FileAnalytics::Send(const std::vector<AnalyticsEvent>& events) {
    std::string lines;
    for (const AnalyticsEvent& event : events) lines += Line(event) + '\n';
    std::error_code ignored;  // a missing directory shows as a failed open below
    std::filesystem::create_directories(_file.parent_path(), ignored);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << lines;
    out.flush();
    if (!out) {
        Log::Error("analytics: cannot append to {}; the {} buffered events wait for the next flush",
                   _file.string(), events.size());
        return false;
    }
    return true;
}

}  // namespace engine
