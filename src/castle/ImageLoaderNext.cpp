/*
 * Stops the music, then queues one request per address; each callback finishes on its own, so one
 * failed download does not hold back the others.
 */
#include "castle/ImageLoaderNext.h"

#include "castle/CastleLookups.h"
#include "castle/SceneContract.h"
#include "engine/core/Container.h"
#include "engine/net/Downloads.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

void ImageLoaderNext::Inject(engine::Container& container) {
    _downloads = &container.Resolve<engine::Downloads>();
}

void ImageLoaderNext::Started() {
    CastleLookups::StopSound(GetScene(), SceneContract::Trelmo);
    for (size_t i = 0; i < settings.imageUrls.size(); ++i) {
        const std::string& url = settings.imageUrls[i];
        // The index and the address are captured by copy, since the loop's own variables may be
        // gone when the callback runs.
        _downloads->Download(*this, url, [this, i, url](const engine::DownloadResult& result) {
            if (!result.Succeeded()) {
                engine::Log::Error("Failed to download image from URL: {} ({})", url, result.error);
                return;
            }
            // Checked on arrival: a short widget list or a null entry is skipped.
            if (i < imageComponents.size() && imageComponents[i] != nullptr)
                imageComponents[i]->SetPicture(engine::Picture::FromTexture(result.texture));
        });
    }
}
