/*
 * Decodes in steps of rising cost: the file's length, the size a PNG header claims, the size
 * stb_image reads from the header, and only then the pixels. The pixel limit is thus applied
 * before the picture is decoded. The decoded pixels are copied into the Texture, and stb_image's
 * buffer is freed on return.
 */
#include "engine/net/TextureDecoder.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <memory>

namespace engine {
namespace {

// Memory from stb_image has to go back through its own free function, so unique_ptr gets this
// deleter.
struct FreeImage {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

constexpr int Rgba = 4;

// Each byte is widened before its shift; the bytes 0, 0, 4, 0 give 4 << 8 = 1024. The caller must
// make sure that four bytes exist from `at`.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// The size a PNG's header claims. The decoder refuses a size beyond its own limits as an
// unknown type, which would tell the player the wrong thing.
std::optional<std::pair<long long, long long>> PngHeaderSize(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R'};
    constexpr size_t WidthAt = sizeof Signature;
    // The constant is 16 bytes long, with the width at 16 and the height at 20, so at least 24
    // bytes are needed before either is read. Anything else is left for stb_image to judge.
    if (bytes.size() < WidthAt + 8 || !std::equal(std::begin(Signature), std::end(Signature),
                                                 bytes.begin())) {
        return std::nullopt;
    }
    return std::pair<long long, long long>{BigEndian(bytes, WidthAt), BigEndian(bytes, WidthAt + 4)};
}

std::string TooManyPixels(long long width, long long height, long long maxPixels) {
    return fmt::format("the picture is {} x {}, more than the {} pixels allowed", width, height,
                       maxPixels);
}

}  // namespace

DownloadResult TextureDecoder::Decode(std::span<const std::uint8_t> bytes, long long maxPixels) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return DownloadResult::Failure("the picture file is too large to decode");
    }
    if (const auto size = PngHeaderSize(bytes); size && size->first * size->second > maxPixels) {
        return DownloadResult::Failure(TooManyPixels(size->first, size->second, maxPixels));
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, which gives the size of the other formats too.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return DownloadResult::Failure(
            fmt::format("the data is not a picture ({})", stbi_failure_reason()));
    }
    // Widened before multiplying: 65536 x 65536 is 4294967296, which does not fit an int.
    if (static_cast<long long>(width) * height > maxPixels) {
        return DownloadResult::Failure(TooManyPixels(width, height, maxPixels));
    }
    // Asking for Rgba makes stb_image return four channels whatever the file holds; `channels`
    // receives the file's own count. The byte size below therefore multiplies by Rgba and not by
    // `channels`.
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
