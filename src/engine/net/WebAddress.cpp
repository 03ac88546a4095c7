/*
 * Problem runs the cheap checks first (empty, too long, forbidden bytes) and then lets curl parse
 * the address and reads the scheme back from the result. The first check that fails supplies the
 * text. If curl cannot be loaded, the address is refused as well, since it could not be parsed.
 */
#include "engine/net/WebAddress.h"

#include "engine/net/CurlLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Escaped and cut short, so that hostile text cannot garble or flood the log.
constexpr size_t QuotedLength = 200;

// A parsed address and a text taken from it are released by different curl functions, hence two
// deleters.
struct FreeUrl {
    void operator()(CURLU* url) const { CurlLibrary::Get().UrlCleanup(url); }
};
struct FreeText {
    void operator()(char* text) const { CurlLibrary::Get().Free(text); }
};

std::string Refusal(std::string_view address, std::string_view why) {
    const bool cut = address.size() > QuotedLength;
    // The :? format quotes and escapes the text. An address of 250 characters shows its first 200,
    // with the dots after the closing quote.
    return fmt::format("refused the address {:?}{}: {}", address.substr(0, QuotedLength),
                       cut ? "..." : "", why);
}

bool IsControlOrSpace(char c) {
    // Where char is signed, a byte of 0x80 or more would be negative and pass for a control
    // character; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// What curl's parser makes of the address: refused unless it is an http or https address.
std::optional<std::string> SchemeProblem(const CurlLibrary& curl, std::string_view address) {
    const std::unique_ptr<CURLU, FreeUrl> url(curl.UrlNew());
    if (url == nullptr) return Refusal(address, "out of memory");
    // curl needs a terminated string, which a view does not promise. Problem has already refused
    // null bytes, so curl sees the whole address.
    const std::string text(address);
    // With no flags, curl does not guess a missing scheme: example.com/a.png is refused here.
    if (const CURLUcode code = curl.UrlSet(url.get(), CURLUPART_URL, text.c_str(), 0)) {
        return Refusal(address, curl.UrlStrerror(code));
    }
    char* scheme = nullptr;
    curl.UrlGet(url.get(), CURLUPART_SCHEME, &scheme, 0);
    // Takes ownership straight away, so each return below frees the text. A scheme that curl did
    // not deliver stays null and is refused by the comparison.
    const std::unique_ptr<char, FreeText> owned(scheme);
    const std::string_view name = scheme != nullptr ? scheme : "";
    if (name != "http" && name != "https") {
        return Refusal(address, "only http and https addresses are allowed");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WebAddress::Problem(std::string_view address) {
    if (address.empty()) return Refusal(address, "it is empty");
    if (address.size() > MaxLength) return Refusal(address, "it is too long");
    if (std::any_of(address.begin(), address.end(), IsControlOrSpace)) {
        return Refusal(address, "it contains spaces or control characters");
    }
    try {
        return SchemeProblem(CurlLibrary::Get(), address);
    } catch (const std::runtime_error& error) {  // curl cannot be loaded
        return Refusal(address, error.what());
    }
}

}  // namespace engine
