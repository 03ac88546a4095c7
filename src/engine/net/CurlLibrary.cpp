/*
 * Opens libcurl with dlopen and fills a table of function pointers, one dlsym lookup for each
 * entry. Callers reach the table through Get, which builds it once in a function-local static. A
 * library or function that cannot be found throws out of Load, so a caller gets either a complete
 * table or an exception.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The name that the development package's link name points at, so that the library loaded is
// the one whose header this was built against.
constexpr const char* LibraryName = "libcurl.so.4";

// dlerror clears its message as it returns it, so it is called once and the pointer kept. It may
// return null, from which a std::string must not be built.
std::string LoadError() {
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

class Loader {
public:
    // RTLD_NOW resolves the library's own references here, so a broken installation fails at this
    // point and not in the middle of a transfer. RTLD_LOCAL keeps curl's symbols out of the
    // lookups of libraries loaded later.
    Loader() : _library(dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL)) {
        if (_library == nullptr)
            throw std::runtime_error(fmt::format("curl cannot be loaded: {}", LoadError()));
    }

    // Function is deduced from the table's field, so the pointer type comes from curl's header.
    // The compiler cannot match it against the text in `name`: the two must be kept in step by
    // hand.
    template <class Function>
    void Bind(Function& function, const char* name) const {
        void* address = dlsym(_library, name);
        if (address == nullptr) {
            throw std::runtime_error(
                fmt::format("curl cannot be loaded: {} has no {}", LibraryName, name));
        }
        function = reinterpret_cast<Function>(address);
    }

private:
    void* _library;  // kept to the end of the run, as the functions taken from it are
};

CurlLibrary Load() {
    const Loader loader;
    // Starts with null pointers; a field added to the struct needs its own Bind below, or calling
    // it would jump to null.
    CurlLibrary curl{};
    loader.Bind(curl.GlobalInit, "curl_global_init");
    loader.Bind(curl.GlobalCleanup, "curl_global_cleanup");
    loader.Bind(curl.Free, "curl_free");
    loader.Bind(curl.EasyInit, "curl_easy_init");
    loader.Bind(curl.EasyCleanup, "curl_easy_cleanup");
    loader.Bind(curl.EasySetopt, "curl_easy_setopt");
    loader.Bind(curl.EasyGetinfo, "curl_easy_getinfo");
    loader.Bind(curl.EasyStrerror, "curl_easy_strerror");
    loader.Bind(curl.MultiInit, "curl_multi_init");
    loader.Bind(curl.MultiCleanup, "curl_multi_cleanup");
    loader.Bind(curl.MultiSetopt, "curl_multi_setopt");
    loader.Bind(curl.MultiAddHandle, "curl_multi_add_handle");
    loader.Bind(curl.MultiRemoveHandle, "curl_multi_remove_handle");
    loader.Bind(curl.MultiPerform, "curl_multi_perform");
    loader.Bind(curl.MultiPoll, "curl_multi_poll");
    loader.Bind(curl.MultiWakeup, "curl_multi_wakeup");
    loader.Bind(curl.MultiInfoRead, "curl_multi_info_read");
    loader.Bind(curl.MultiStrerror, "curl_multi_strerror");
    loader.Bind(curl.UrlNew, "curl_url");
    loader.Bind(curl.UrlCleanup, "curl_url_cleanup");
    loader.Bind(curl.UrlSet, "curl_url_set");
    loader.Bind(curl.UrlGet, "curl_url_get");
    loader.Bind(curl.UrlStrerror, "curl_url_strerror");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // The language makes concurrent first calls wait for one Load. If Load throws, the static
    // stays uninitialised and the next call tries again.
    static const CurlLibrary curl = Load();
    return curl;
}

}  // namespace engine
