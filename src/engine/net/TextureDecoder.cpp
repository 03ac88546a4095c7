#include "engine/net/TextureDecoder.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

struct FreeImage {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

constexpr int Rgba = 4;

}  // namespace

DownloadResult TextureDecoder::Decode(std::span<const std::uint8_t> bytes, long long maxPixels) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return DownloadResult::Failure("the picture file is too large to decode");
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return DownloadResult::Failure(
            fmt::format("the data is not a picture ({})", stbi_failure_reason()));
    }
    if (static_cast<long long>(width) * height > maxPixels) {
        return DownloadResult::Failure(fmt::format(
            "the picture is {} x {}, more than the {} pixels allowed", width, height, maxPixels));
    }
    const std::unique_ptr<stbi_uc, FreeImage> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, Rgba));
    if (pixels == nullptr) {
        return DownloadResult::Failure(
            fmt::format("the picture could not be decoded ({})", stbi_failure_reason()));
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * Rgba;
    texture.pixels.assign(pixels.get(), pixels.get() + size);
    return DownloadResult::Success(std::move(texture));
}

}  // namespace engine
