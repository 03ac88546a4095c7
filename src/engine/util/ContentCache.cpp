/*
 * Reads the files whole, in the order given, and gives up on all of them at the first that fails.
 */
#include "engine/util/ContentCache.h"

#include "engine/util/ContentParsing.h"

#include <fstream>

namespace engine {

std::optional<std::vector<std::string>> ReadContentTexts(
    const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> texts;
    texts.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        // Checked before the buffer is allocated, so its size stays bounded.
        if (error || size > MaxContentBytes) return std::nullopt;
        // Binary mode keeps the bytes read equal to the file's size; a failed open shows up in the
        // check after the read.
        std::ifstream stream(file, std::ios::binary);
        std::string text(static_cast<size_t>(size), '\0');
        stream.read(text.data(), static_cast<std::streamsize>(size));
        // Short, or longer than its size said: it is being written.
        if (!stream || stream.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace engine
