/*
 * Drives the application with the same frame time every frame until Continues refuses another.
 */
#include "engine/platform/HeadlessFrontEnd.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd(const Settings& settings)
    : FrontEnd(settings.limits, settings.start),
      _frameSeconds(settings.fixedDelta.value_or(DefaultFrameSeconds)) {}

FrontEnd::Result HeadlessFrontEnd::Run(Application& application) {
    // Limits are checked before each frame, so zero frames runs none.
    Result result;
    while (Continues(application, result)) RunFrame(application, _frameSeconds, result);
    Finish(result);
    return result;
}

}  // namespace engine
