#pragma once
// libcurl, opened on first use instead of linked: it brings some thirty libraries (TLS,
// Kerberos, LDAP, SSH, ...) that every start would load and map, while most runs fetch
// nothing. Members are named without the curl_ prefix so curl's type-checking macros (which
// share the functions' names) stay out of the way.
#include <curl/curl.h>

namespace eng {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_free) free;
};

// The library, opened and set up once (any thread); null when it cannot be opened, which is
// logged once: then nothing is fetched and no address is taken.
const CurlLibrary* Curl();

}  // namespace eng
