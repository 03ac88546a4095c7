#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Error = 1, Off = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Information and error lines, written to standard error so that standard output stays free
// for the run summary. Safe to call from worker threads.
class Log final {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Lines below this level are not printed; captures still see them.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view name, LogLevel& level);

private:
    friend class LogCapture;
    static void Write(LogLevel level, std::string_view text);
};

// Collects every line logged while it lives, for tests and tools that must read what was logged.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool HasError(std::string_view fragment = {}) const;
    bool HasInfo(std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    bool Has(LogLevel level, std::string_view fragment) const;

    std::vector<LogLine> _lines;
};

}  // namespace engine
