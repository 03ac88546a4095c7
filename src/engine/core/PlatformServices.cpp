/*
 * Builds the default services for a headless run, checks a set for gaps and binds it into a
 * scene's container. Binding dereferences the pointers, so a set from elsewhere has to pass the
 * check first. Containers keep only addresses, so the set must outlive the scenes bound to it.
 */
#include "engine/core/PlatformServices.h"

#include "engine/audio/SilentMixer.h"
#include "engine/core/Container.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/LogHaptics.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/util/Log.h"

#include <fmt/ranges.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Tests and bots press every button: a headless run must never start a browser.
bool LogInsteadOfLaunching(const std::vector<std::string>& arguments) {
    Log::Info("headless run: not starting {}", fmt::join(arguments, " "));
    return true;
}

}  // namespace

PlatformServices PlatformServices::Headless(const std::filesystem::path& dataDirectory) {
    PlatformServices services;
    services.mixer = std::make_unique<SilentMixer>();
    if (dataDirectory.empty())
        services.analytics = std::make_unique<MemoryAnalytics>();
    else
        services.analytics = std::make_unique<FileAnalytics>(dataDirectory);
    services.haptics = std::make_unique<LogHaptics>();
    services.links.SetLauncher(&LogInsteadOfLaunching);
    return services;
}

// Stops at the first missing service; links is held by value and cannot be missing.
void PlatformServices::CheckComplete() const {
    if (mixer == nullptr) throw std::invalid_argument("platform services: no mixer");
    if (analytics == nullptr) throw std::invalid_argument("platform services: no analytics");
    if (haptics == nullptr) throw std::invalid_argument("platform services: no haptics");
}

void PlatformServices::BindInto(Container& container) {
    // The container looks up the exact type, so each service is bound under its interface: asking
    // for SilentMixer would find nothing.
    container.Bind<AudioMixer>(*mixer);
    container.Bind<Analytics>(*analytics);
    container.Bind<Haptics>(*haptics);
    container.Bind<LinkOpener>(links);
}

}  // namespace engine
