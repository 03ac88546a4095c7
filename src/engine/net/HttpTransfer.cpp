/*
 * Carries one easy handle from its creation to its removal from the multi handle. The constructor
 * sets the options and queues the handle; curl then calls Receive from within its perform call as
 * data arrives, and Finish decodes the gathered body or words the failure. curl holds pointers to
 * this object and to _errorText, so the object must stay at one address for as long as the handle
 * exists.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/net/TextureDecoder.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr const char* WebProtocols = "http,https";

// Turns a refused option into an exception that names it, so a transfer does not start with one of
// its limits missing.
void Set(CURLcode code, const char* option) {
    if (code != CURLE_OK) {
        throw std::runtime_error(
            fmt::format("cannot set {}: {}", option, CurlLibrary::Get().EasyStrerror(code)));
    }
}

}  // namespace

HttpTransfer::HttpTransfer(CURLM* multi, std::uint64_t id, const std::string& url,
                           const DownloadLimits& limits)
    : _curl(CurlLibrary::Get()),
      _multi(multi),
      _easy(_curl.EasyInit()),
      _id(id),
      _maxBytes(limits.maxBytes),
      _maxPixels(limits.maxPixels) {
    if (_easy == nullptr) throw std::runtime_error("cannot start a transfer");
    try {
        Configure(url, limits);
        if (_curl.MultiAddHandle(_multi, _easy) != CURLM_OK) {
            throw std::runtime_error("cannot queue the transfer");
        }
    } catch (...) {
        // Reached only while the handle is not in the multi handle, so freeing it is enough; the
        // destructor does not run after a throw here.
        _curl.EasyCleanup(_easy);
        throw;
    }
}

HttpTransfer::~HttpTransfer() {
    // curl requires an easy handle to leave its multi handle before it is freed. For a transfer
    // still running, this is the cancellation.
    _curl.MultiRemoveHandle(_multi, _easy);
    _curl.EasyCleanup(_easy);
}

void HttpTransfer::Configure(const std::string& url, const DownloadLimits& limits) {
    // curl copies the string, so `url` need not outlive this call.
    Set(_curl.EasySetopt(_easy, CURLOPT_URL, url.c_str()), "the address");
    Set(_curl.EasySetopt(_easy, CURLOPT_PROTOCOLS_STR, WebProtocols), "the protocols");
    // Set apart from the first request's protocols, so that a redirect cannot lead to another
    // scheme.
    Set(_curl.EasySetopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols), "redirects");
    Set(_curl.EasySetopt(_easy, CURLOPT_FOLLOWLOCATION, 1L), "redirects");
    Set(_curl.EasySetopt(_easy, CURLOPT_MAXREDIRS, limits.maxRedirects), "redirects");
    // The option function is variadic and converts nothing: the argument must be exactly the type
    // curl reads, hence the casts to long and curl_off_t and the 1L constants.
    Set(_curl.EasySetopt(_easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits.connectTimeout.count())),
        "the connect timeout");
    Set(_curl.EasySetopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count())),
        "the timeout");
    // Refuses at once a body whose announced length is over the cap; Receive catches the rest.
    Set(_curl.EasySetopt(_easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxBytes)),
        "the size cap");
    // Makes a status of 400 or more fail the transfer, so an error page is not passed to the
    // decoder as a picture.
    Set(_curl.EasySetopt(_easy, CURLOPT_FAILONERROR, 1L), "HTTP errors");
    // Signals are not for worker threads; cancelling must not wait for a name lookup.
    Set(_curl.EasySetopt(_easy, CURLOPT_NOSIGNAL, 1L), "signals");
    Set(_curl.EasySetopt(_easy, CURLOPT_QUICK_EXIT, 1L), "quick exit");
    Set(_curl.EasySetopt(_easy, CURLOPT_ERRORBUFFER, _errorText), "the error buffer");
    Set(_curl.EasySetopt(_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive), "the receiver");
    Set(_curl.EasySetopt(_easy, CURLOPT_WRITEDATA, this), "the receiver");
}

size_t HttpTransfer::Receive(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 8388608 bytes
    // and 8380000 held, a piece of 8608 still fits and one of 8609 is refused.
    if (bytes > transfer._maxBytes - transfer._body.size()) {
        transfer._tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer._body.insert(transfer._body.end(), data, data + bytes);
    return bytes;
}

DownloadResult HttpTransfer::Finish(CURLcode code) const {
    if (code != CURLE_OK) return DownloadResult::Failure(FailureText(code));
    return TextureDecoder::Decode(_body, _maxPixels);
}

std::string HttpTransfer::FailureText(CURLcode code) const {
    // The flag is checked first because curl reports Receive's refusal as a plain write error,
    // which would hide the real reason.
    if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return fmt::format("the picture is larger than {} bytes", _maxBytes);
    }
    if (code == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        _curl.EasyGetinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        return fmt::format("the server answered HTTP {}", status);
    }
    // The buffer holds curl's detailed message if it wrote one; otherwise the general text for the
    // code has to do.
    return _errorText[0] != '\0' ? _errorText : _curl.EasyStrerror(code);
}

}  // namespace engine
