/*
 * Appends each flushed batch to the sent events and always reports success.
 */
#include "engine/services/MemoryAnalytics.h"

namespace engine {

bool MemoryAnalytics::Send(const std::vector<AnalyticsEvent>& events) {
    _sent.insert(_sent.end(), events.begin(), events.end());
    return true;
}

}  // namespace engine
