/*
 * Opens libcurl at run time and fills one table of function pointers through which the program
 * calls it. The first call of Curl() tries the library names, binds the functions and runs curl's
 * global setup; later calls return the stored result. A failure is stored as well, as null, and is
 * not tried again.
 */
#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace eng {
namespace {

// F is deduced from the variable to fill, so the pointer gets the type of curl's own declaration.
template <class F>
bool Bind(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

const CurlLibrary* Open() {
  // Static, so the pointer handed out stays valid after Open() returns.
  static CurlLibrary c;
  void* lib = nullptr;
  // Debian's two builds of the same library; both keep curl's interface.
  for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
    if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!lib) {
    Log::Error(std::string("Cannot open libcurl (") + dlerror() + "): nothing is fetched from the network");
    return nullptr;
  }
  decltype(&curl_global_init) globalInit = nullptr;
  // The chain stops at the first missing name and rejects the whole library, so whoever holds a
  // table need not test single members.
  bool ok = Bind(lib, "curl_global_init", globalInit) && Bind(lib, "curl_easy_init", c.easy_init) &&
            Bind(lib, "curl_easy_cleanup", c.easy_cleanup) && Bind(lib, "curl_easy_setopt", c.easy_setopt) &&
            Bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
            Bind(lib, "curl_easy_strerror", c.easy_strerror) && Bind(lib, "curl_multi_init", c.multi_init) &&
            Bind(lib, "curl_multi_cleanup", c.multi_cleanup) &&
            Bind(lib, "curl_multi_add_handle", c.multi_add_handle) &&
            Bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
            Bind(lib, "curl_multi_perform", c.multi_perform) && Bind(lib, "curl_multi_poll", c.multi_poll) &&
            Bind(lib, "curl_multi_wakeup", c.multi_wakeup) &&
            Bind(lib, "curl_multi_info_read", c.multi_info_read) && Bind(lib, "curl_url", c.url) &&
            Bind(lib, "curl_url_cleanup", c.url_cleanup) && Bind(lib, "curl_url_set", c.url_set) &&
            Bind(lib, "curl_url_get", c.url_get) && Bind(lib, "curl_free", c.free);
  if (!ok) {
    Log::Error(
        "libcurl is too old (curl_multi_poll, curl_multi_wakeup and curl_url need 7.68): nothing is "
        "fetched from the network");
    // Closing is possible here because curl's global setup has not run yet.
    dlclose(lib);
    return nullptr;
  }
  // Never closed: curl keeps global state and threads of its own until the process ends.
  globalInit(CURL_GLOBAL_DEFAULT);
  return &c;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* library = Open();  // once, whichever thread asks first
  return library;
}

}  // namespace eng
