/*
 * Reduces a locale name to a normalised tag and a decimal separator, and holds the one culture
 * shared by the process. FromName strips the encoding, isolates the language and looks it up in
 * the comma list; the dot list serves IsKnown alone. Thus FromName accepts whatever it is given,
 * and a caller that wants to reject a name must ask IsKnown first.
 */
#include "engine/util/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// The region plays no part in the choice: "pt" and "pt-BR" both take the comma.
constexpr std::string_view CommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
    "fr", "gl", "hr", "hu", "id", "is", "it", "kk", "km", "lt", "lv", "mk", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi",
};

// Languages written with a decimal dot; with the list above, the languages a culture knows.
constexpr std::string_view DotLanguages[] = {
    "am", "ar", "bn", "cy", "en", "fil", "ga", "gu", "he", "hi", "ja", "kn", "ko", "ml", "mn",
    "mr", "ms", "mt", "my", "ne", "pa",  "si", "sw", "ta", "te", "th", "tl", "ur", "zh", "zu",
};

std::string Cased(std::string_view text, bool upper) {
    std::string result(text);
    for (char& c : result) {
        // std::toupper and std::tolower are undefined for negative values, which a plain char
        // above 127 can be.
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

// Built on first use, so it is ready even during static initialisation. Current hands out a
// reference to this object, so a later SetCurrent shows through references already held.
Culture& CurrentCulture() {
    static Culture culture = Culture::FromName("en");
    return culture;
}

// Drops a locale's encoding and modifier ("de_DE.UTF-8@euro").
std::string_view WithoutEncoding(std::string_view name) {
    return name.substr(0, name.find_first_of(".@"));
}

std::string LanguageOf(std::string_view name) {
    name = WithoutEncoding(name);
    return Cased(name.substr(0, name.find_first_of("-_")), false);
}

template <std::size_t N>
bool Lists(const std::string_view (&languages)[N], std::string_view language) {
    return std::ranges::find(languages, language) != std::end(languages);
}

}  // namespace

Culture::Culture(std::string name, char decimalSeparator)
    : _name(std::move(name)), _decimalSeparator(decimalSeparator) {}

bool Culture::IsKnown(std::string_view name) {
    const std::string_view locale = WithoutEncoding(name);
    // Matched by exact case, and needed because neither name is in the language lists. An empty
    // name is not known, although FromName reads it as English.
    if (locale == "C" || locale == "POSIX") return true;
    const std::string language = LanguageOf(name);
    return Lists(CommaLanguages, language) || Lists(DotLanguages, language);
}

Culture Culture::FromName(std::string_view name) {
    name = WithoutEncoding(name);
    const std::size_t split = name.find_first_of("-_");
    const std::string language = LanguageOf(name);
    // "C" and "POSIX" end here too, being one and five letters long.
    if (language.size() < 2 || language.size() > 3 || !IsLetters(language)) {
        return Culture("en", '.');
    }
    // A script or variant ("zh-Hans-CN") is more than numbers need: keep the language alone.
    const std::string_view region =
        split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
    // "de_DE.UTF-8" gives "de-DE". In "zh-Hans-CN" the rest is "Hans-CN", whose hyphen fails the
    // test, leaving "zh". IsAlphanumeric is true for empty text, hence the separate check.
    const bool keepRegion = !region.empty() && IsAlphanumeric(region);
    const std::string tag = keepRegion ? language + "-" + Cased(region, true) : language;
    return Culture(tag, Lists(CommaLanguages, language) ? ',' : '.');
}

Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset. The first one with text decides, even if its
        // language is unknown: LC_ALL=C wins over LANG=de_DE.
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
