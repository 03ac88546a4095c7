#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl's functions, loaded when the first download or web address needs them instead of
// when the program starts: a run that never goes online does not pay for loading curl and the
// two dozen libraries it brings (about 8 ms of every start).
struct CurlLibrary {
    decltype(&::curl_global_init) GlobalInit;
    decltype(&::curl_global_cleanup) GlobalCleanup;
    decltype(&::curl_free) Free;
    decltype(&::curl_easy_init) EasyInit;
    decltype(&::curl_easy_cleanup) EasyCleanup;
    decltype(&::curl_easy_setopt) EasySetopt;
    decltype(&::curl_easy_getinfo) EasyGetinfo;
    decltype(&::curl_easy_strerror) EasyStrerror;
    decltype(&::curl_multi_init) MultiInit;
    decltype(&::curl_multi_cleanup) MultiCleanup;
    decltype(&::curl_multi_setopt) MultiSetopt;
    decltype(&::curl_multi_add_handle) MultiAddHandle;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&::curl_multi_perform) MultiPerform;
    decltype(&::curl_multi_poll) MultiPoll;
    decltype(&::curl_multi_wakeup) MultiWakeup;
    decltype(&::curl_multi_info_read) MultiInfoRead;
    decltype(&::curl_multi_strerror) MultiStrerror;
    decltype(&::curl_url) UrlNew;
    decltype(&::curl_url_cleanup) UrlCleanup;
    decltype(&::curl_url_set) UrlSet;
    decltype(&::curl_url_get) UrlGet;
    decltype(&::curl_url_strerror) UrlStrerror;

    // Loads the library on the first call, from any thread, and keeps it for the rest of the
    // run. Throws std::runtime_error naming what is missing when it cannot be loaded.
    static const CurlLibrary& Get();
};

}  // namespace engine
