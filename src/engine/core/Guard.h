#pragma once

#include "engine/util/Log.h"

#include <exception>
#include <string_view>

namespace engine {

// Runs one callback of game code. What it throws is logged with the object's name and the
// frame goes on: one faulty object must not end the game. Returns false if it threw. The
// log line ends with `consequence`, when the caller does more about the fault.
template <typename Call>
bool Guarded(std::string_view objectName, std::string_view what, Call&& call,
             std::string_view consequence = {}) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error("{} of '{}' failed: {}{}", what, objectName, error.what(), consequence);
    } catch (...) {
        Log::Error("{} of '{}' failed with an unknown exception{}", what, objectName, consequence);
    }
    return false;
}

}  // namespace engine
