#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Downloads;
class Image;
}  // namespace engine

// Fills one image widget (an icon) with a picture downloaded from the configured address.
class ImageLoader final : public engine::Component {
public:
    struct Settings {
        std::string URLADS = "YOUR URL";  // a placeholder until the content names the picture
    };

    explicit ImageLoader(const Settings& settings) : settings(settings) {}

    const Settings settings;

    engine::Image* ShowIconADS = nullptr;

protected:
    // Before set-up: the downloads.
    void Inject(engine::Container& container) override;
    // When first enabled: starts the download; the picture lands in a later frame.
    void Started() override;

private:
    engine::Downloads* _downloads = nullptr;
};
