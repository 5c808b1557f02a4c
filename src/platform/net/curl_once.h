#pragma once
// The module's one curl_global_init, run once per process (inline: one flag for the whole
// program, and a fetch compiled alone needs no other file of the module).
#include <curl/curl.h>

#include <mutex>

namespace sp::net {

inline void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace sp::net
