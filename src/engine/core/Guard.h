#pragma once

#include "engine/util/Log.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

// Faults of game code in this process: callbacks that threw and broken states the game found.
// A run that had any did not play as authored, and says so in its exit code.
inline std::atomic<std::uint64_t>& FaultCount() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// Logs a broken state that game code found and goes on, counted as a fault.
template <typename... Args>
void ReportFault(fmt::format_string<Args...> format, Args&&... args) {
    ++FaultCount();
    Log::Error(format, std::forward<Args>(args)...);
}

namespace guard_detail {
inline std::string_view NameOf(std::string_view name) {
    return name;
}
template <std::invocable Getter>
std::string_view NameOf(const Getter& getName) {
    return getName();
}
}  // namespace guard_detail

// Runs one callback of game code. What it throws is logged with the object's name and the
// frame goes on: one faulty object must not end the game. Returns false if it threw. The
// log line ends with `consequence`, when the caller does more about the fault. The name may be
// given as a function that returns it, asked only on a fault: a crowd's frame calls thousands of
// callbacks, and reaching each object's name would cost a read of memory the callback may never
// touch.
template <typename Name, typename Call>
bool Guarded(const Name& objectName, std::string_view what, Call&& call,
             std::string_view consequence = {}) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        ReportFault("{} of '{}' failed: {}{}", what, guard_detail::NameOf(objectName), error.what(),
                    consequence);
    } catch (...) {
        ReportFault("{} of '{}' failed with an unknown exception{}", what,
                    guard_detail::NameOf(objectName), consequence);
    }
    return false;
}

}  // namespace engine
