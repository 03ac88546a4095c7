#pragma once

#include "engine/net/CurlLibrary.h"
#include "engine/net/DownloadLimits.h"
#include "engine/net/DownloadResult.h"


#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One download on the worker's multi handle: the easy handle with its limits, and the body as
// it arrives. Destroying it cancels the transfer. Worker thread only.
class HttpTransfer final {
public:
    // Throws std::runtime_error when curl cannot set the transfer up.
    HttpTransfer(CURLM* multi, std::uint64_t id, const std::string& url,
                 const DownloadLimits& limits);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    std::uint64_t Id() const { return _id; }
    CURL* Handle() const { return _easy; }
    // The outcome once curl has reported the transfer done with `code`: the decoded picture,
    // or the reason it failed.
    DownloadResult Finish(CURLcode code) const;

private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);
    void Configure(const std::string& url, const DownloadLimits& limits);
    std::string FailureText(CURLcode code) const;

    const CurlLibrary& _curl;
    CURLM* _multi;
    CURL* _easy;
    std::uint64_t _id;
    std::size_t _maxBytes;
    long long _maxPixels;
    bool _tooLarge = false;
    std::vector<std::uint8_t> _body;
    char _errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
