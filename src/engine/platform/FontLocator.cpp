#include "engine/platform/FontLocator.h"

#include "engine/util/Log.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The file of the font fontconfig chooses for the family, after its usual substitutions. The
// configuration (its font list read from the cache) lives only for the question, since the
// font is looked for once.
std::optional<fs::path> Matched(std::string_view family) {
    const Config config(FcInitLoadConfigAndFonts());
    const std::string name(family);
    const Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!config || !pattern) return std::nullopt;
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    return fs::path(reinterpret_cast<const char*>(file));
}

}  // namespace

std::optional<fs::path> FontLocator::Find(const fs::path& preferred, std::string_view family) {
    if (!preferred.empty()) {
        if (IsRegularFile(preferred)) return preferred;
        Log::Error("font '{}' is not a readable file: looking for {} instead", preferred.string(),
                   family);
    }
    return Matched(family);
}

}  // namespace engine
