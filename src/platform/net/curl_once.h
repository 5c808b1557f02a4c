#pragma once
// The module's one curl_global_init, run once per process (web_requests.cpp).

namespace sp::net {

void initCurlOnce();

}  // namespace sp::net
