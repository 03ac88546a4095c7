#pragma once

#include "engine/services/AnalyticsEvent.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The analytics service: reported events wait in a buffer until Flush sends them to the back
// end. Calls are fire-and-forget: a failing back end logs an error and keeps the events for the
// next flush, and never changes the game. Main thread only.
class Analytics {
public:
    // Past this many waiting events the oldest is dropped, so a back end that keeps failing
    // cannot grow the buffer without end.
    static constexpr size_t MaxBuffered = 1000;

    Analytics() = default;
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // `parameters` is a JSON object text, passed on as the game wrote it.
    void Report(std::string_view eventName, std::string_view parameters);
    // Sends every buffered event now.
    void Flush();
    const std::vector<AnalyticsEvent>& Buffered() const { return _buffer; }

protected:
    // Delivers a batch in report order; false when it could not, and the batch stays buffered.
    virtual bool Send(const std::vector<AnalyticsEvent>& events) = 0;

private:
    std::vector<AnalyticsEvent> _buffer;
};

}  // namespace engine
