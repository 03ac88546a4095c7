/*
 * Buffers reported events and hands them to Send as one batch, emptying the buffer only when Send
 * returns true.
 */
#include "engine/services/Analytics.h"

#include "engine/util/Log.h"

namespace engine {

void Analytics::Report(std::string_view eventName, std::string_view parameters) {
    if (_buffer.size() >= MaxBuffered) {
        // Logged first, since the name belongs to the event erased next.
        Log::Error("analytics buffer full: dropped the oldest event '{}'", _buffer.front().name);
        _buffer.erase(_buffer.begin());
    }
    _buffer.push_back(
        {std::string(eventName), std::string(parameters), std::chrono::system_clock::now()});
}

void Analytics::Flush() {
    if (_buffer.empty()) return;
    if (Send(_buffer)) _buffer.clear();
}

}  // namespace engine
