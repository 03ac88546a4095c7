/*
 * Requests one picture when the component starts and finishes the work in the download's callback,
 * so a failed request leaves a log line and the icon keeps what it showed.
 */
#include "castle/ImageLoader.h"

#include "engine/core/Container.h"
#include "engine/net/Downloads.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

void ImageLoader::Inject(engine::Container& container) {
    _downloads = &container.Resolve<engine::Downloads>();
}

void ImageLoader::Started() {
    _downloads->Download(*this, settings.URLADS, [this](const engine::DownloadResult& result) {
        if (!result.Succeeded()) {
            engine::Log::Info("Failed to load image: " + result.error);
            return;
        }
        if (ShowIconADS != nullptr)
            ShowIconADS->SetPicture(engine::Picture::FromTexture(result.texture));
    });
}
