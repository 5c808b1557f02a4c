#pragma once
// The system that runs web requests: one curl multi handle, advanced without blocking once per
// frame (at frame start) on the main thread, where completion callbacks run. The time-out of a
// request is the setting "web.timeoutSeconds" (default 30) when it starts. Redirects are
// followed over http and https only, so a server cannot point a request at a local file. A body
// is capped by "web.maxResponseBytes" (64 MiB by default): past it the transfer ends as a
// connection error, logged, and nothing of the body is kept.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"

namespace sp::net {

class WebRequests : public EngineSystem {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  static constexpr std::int64_t kDefaultMaxResponseBytes = 64ll << 20;

  WebRequests();
  ~WebRequests() override;

  WebRequestPtr get(const std::string& url, WebRequest::Callback onDone = {});
  // Advances every transfer once and finishes the ended ones (runs their callbacks).
  void poll();
  void cancel(WebRequest& req);
  void cancelAll();
  int inFlight() const;

  void onFrameStart() override { poll(); }
  void onQuit() override { cancelAll(); }

  struct State;  // curl's handles; defined in the .cpp only

 private:
  std::unique_ptr<State> state_;
};

}  // namespace sp::net
