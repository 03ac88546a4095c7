#pragma once

#include <chrono>
#include <string>

namespace engine {

// One reported analytics event, as the game handed it over.
struct AnalyticsEvent {
    std::string name;
    std::string parameters;  // JSON text
    std::chrono::system_clock::time_point reportedAt;
};

}  // namespace engine
