#pragma once

#include "engine/services/Analytics.h"

#include <filesystem>

namespace engine {

// Analytics appended to a file in the data directory, one JSON line per event:
// {"time":"<UTC>","event":"<name>","parameters":{...}}. Parameters that are not a JSON object
// are reported as an error and written as a JSON string instead, so no event is lost.
class FileAnalytics final : public Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit FileAnalytics(const std::filesystem::path& dataDirectory);
    // Writes what is still buffered.
    ~FileAnalytics() override;

    const std::filesystem::path& File() const { return _file; }

protected:
    bool Send(const std::vector<AnalyticsEvent>& events) override;

private:
    std::filesystem::path _file;
};

}  // namespace engine
