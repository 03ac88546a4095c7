#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>

namespace engine {

// What a content file may be; both are checked before the parser builds anything.
inline constexpr std::uintmax_t MaxContentBytes = 1024 * 1024;
inline constexpr int MaxContentDepth = 32;

// Reads and parses a content file. Throws ContentError naming the file and, where there is
// one, the place: a file that is missing, too large or holds a NUL byte, text that is not
// JSON, nesting past MaxContentDepth, a key given twice in one object, a number outside a
// double.
nlohmann::json ParseContentFile(const std::filesystem::path& file);

}  // namespace engine
