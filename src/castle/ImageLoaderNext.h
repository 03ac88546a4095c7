#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Downloads;
class Image;
}  // namespace engine

// Stops the castle music and fills a list of image widgets with pictures downloaded in
// parallel: entry i of the addresses lands in widget i, in whatever order they finish.
class ImageLoaderNext final : public engine::Component {
public:
    struct Settings {
        std::vector<std::string> imageUrls;
    };

    explicit ImageLoaderNext(const Settings& settings) : settings(settings) {}

    const Settings settings;

    // An address without a widget is downloaded and its picture dropped.
    std::vector<engine::Image*> imageComponents;

protected:
    // Before set-up: the downloads.
    void Inject(engine::Container& container) override;
    // When first enabled: stops the music and starts every download.
    void Started() override;

private:
    engine::Downloads* _downloads = nullptr;
};
