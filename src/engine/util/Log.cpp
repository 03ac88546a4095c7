/*
 * Sends each line to the live captures and then, if the level allows, to standard error. One mutex
 * guards the level, the capture list and the lines of every capture, so code that holds it must
 * not log or call a method that locks.
 */
#include "engine/util/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Holds borrowed pointers: a capture enters in its constructor and leaves in its destructor.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel g_level = LogLevel::Info;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    g_level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(LogMutex());
    return g_level;
}

// An unknown name leaves level untouched.
bool Log::ParseLevel(std::string_view name, LogLevel& level) {
    if (name == "info") level = LogLevel::Info;
    else if (name == "error") level = LogLevel::Error;
    else if (name == "off") level = LogLevel::Off;
    else return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    for (LogCapture* capture : Captures()) capture->Add(level, text);
    // Relies on the order of the enum: Off is above both Info and Error, so nothing passes.
    if (level < g_level) return;
    const char* prefix = level == LogLevel::Error ? "[error] " : "[info] ";
    // A string_view need not end in NUL, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, which could otherwise add to a destroyed capture.
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), this);
}

// Takes no lock because Write already holds the mutex, which is not recursive.
void LogCapture::Add(LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(LogMutex());
    return _lines;
}

// An empty fragment is found in any text, so HasError() asks for any error at all.
bool LogCapture::Has(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::HasError(std::string_view fragment) const { return Has(LogLevel::Error, fragment); }
bool LogCapture::HasInfo(std::string_view fragment) const { return Has(LogLevel::Info, fragment); }

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    _lines.clear();
}

}  // namespace engine
