#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/net/LinkOpener.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"

#include <filesystem>
#include <memory>

namespace engine {

class Container;

// What the application takes from the device it runs on. A front end builds the headless
// defaults and replaces the parts it has real ones for.
struct PlatformServices {
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Haptics> haptics;
    LinkOpener links;

    // A silent mixer, analytics appended to a file in `dataDirectory` (kept in memory when it
    // is empty), haptics as log lines, and links checked and logged but not opened. A window
    // front end puts a LinkOpener with the system launcher in place.
    static PlatformServices Headless(const std::filesystem::path& dataDirectory);

    // Throws std::invalid_argument naming a missing service.
    void CheckComplete() const;
    void BindInto(Container& container);
};

}  // namespace engine
