#include "engine/net/WebAddress.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Escaped and cut short, so that hostile text cannot garble or flood the log.
constexpr size_t QuotedLength = 200;

struct FreeUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct FreeText {
    void operator()(char* text) const { curl_free(text); }
};

std::string Refusal(std::string_view address, std::string_view why) {
    const bool cut = address.size() > QuotedLength;
    return fmt::format("refused the address {:?}{}: {}", address.substr(0, QuotedLength),
                       cut ? "..." : "", why);
}

bool IsControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

std::optional<std::string> WebAddress::Problem(std::string_view address) {
    if (address.empty()) return Refusal(address, "it is empty");
    if (address.size() > MaxLength) return Refusal(address, "it is too long");
    if (std::any_of(address.begin(), address.end(), IsControlOrSpace)) {
        return Refusal(address, "it contains spaces or control characters");
    }
    const std::unique_ptr<CURLU, FreeUrl> url(curl_url());
    if (url == nullptr) return Refusal(address, "out of memory");
    const std::string text(address);
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0)) {
        return Refusal(address, curl_url_strerror(code));
    }
    char* scheme = nullptr;
    curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0);
    const std::unique_ptr<char, FreeText> owned(scheme);
    const std::string_view name = scheme != nullptr ? scheme : "";
    if (name != "http" && name != "https") {
        return Refusal(address, "only http and https addresses are allowed");
    }
    return std::nullopt;
}

}  // namespace engine
