#pragma once

#include "engine/services/Analytics.h"

#include <vector>

namespace engine {

// Analytics kept in memory, for tests and for runs without a data directory.
class MemoryAnalytics final : public Analytics {
public:
    // Every event flushed so far, in report order.
    const std::vector<AnalyticsEvent>& Sent() const { return _sent; }

protected:
    bool Send(const std::vector<AnalyticsEvent>& events) override;

private:
    std::vector<AnalyticsEvent> _sent;
};

}  // namespace engine
