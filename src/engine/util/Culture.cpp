#include "engine/util/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view CommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
    "fr", "gl", "hr", "hu", "id", "is", "it", "kk", "lt", "lv", "mk", "nb", "nl", "nn",
    "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi",
};

std::string Cased(std::string_view text, bool upper) {
    std::string result(text);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
    }
    return result;
}

bool IsLetters(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool IsAlphanumeric(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Culture& CurrentCulture() {
    static Culture culture = Culture::FromName("en");
    return culture;
}

}  // namespace

Culture::Culture(std::string name, char decimalSeparator)
    : _name(std::move(name)), _decimalSeparator(decimalSeparator) {}

Culture Culture::FromName(std::string_view name) {
    // Drop a locale's encoding and modifier ("de_DE.UTF-8@euro").
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t split = name.find_first_of("-_");
    const std::string language = Cased(name.substr(0, split), false);
    if (language.size() < 2 || language.size() > 3 || !IsLetters(language)) {
        return Culture("en", '.');
    }
    // A script or variant ("zh-Hans-CN") is more than numbers need: keep the language alone.
    const std::string_view region =
        split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
    const bool keepRegion = !region.empty() && IsAlphanumeric(region);
    const std::string tag = keepRegion ? language + "-" + Cased(region, true) : language;
    const bool comma = std::ranges::find(CommaLanguages, language) != std::end(CommaLanguages);
    return Culture(tag, comma ? ',' : '.');
}

Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return FromName(value);
    }
    return FromName("");
}

const Culture& Culture::Current() {
    return CurrentCulture();
}

void Culture::SetCurrent(Culture culture) {
    CurrentCulture() = std::move(culture);
}

}  // namespace engine
