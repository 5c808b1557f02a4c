#pragma once
// The system that runs web requests: one curl multi handle, advanced without blocking once per
// frame (at frame start) on the main thread, where completion callbacks run. The time-out of a
// request is the setting "web.timeoutSeconds" (default 30) when it starts. Redirects are
// followed over http and https only, so a server cannot point a request at a local file.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"

namespace sp::net {

class WebRequests : public EngineSystem {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;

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

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sp::net
