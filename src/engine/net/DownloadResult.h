#pragma once

#include "engine/image/Texture.h"

#include <memory>
#include <string>

namespace engine {

// What a picture download ends with: the decoded texture, or why there is none.
struct DownloadResult {
    std::shared_ptr<const Texture> texture;
    std::string error;

    bool Succeeded() const { return texture != nullptr; }

    static DownloadResult Success(Texture texture) {
        return {std::make_shared<const Texture>(std::move(texture)), {}};
    }
    static DownloadResult Failure(std::string error) { return {nullptr, std::move(error)}; }
};

}  // namespace engine
