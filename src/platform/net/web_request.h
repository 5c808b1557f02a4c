#pragma once
// Web requests: GET for bytes or text over http, https or file, run by the WebRequests system.
//   auto req = sp::net::webGet(url, [](sp::net::WebRequest& r) { ... });  // main thread
//   auto done = sp::net::untilDone(req); co_await done;                   // in a routine
// A request ends in success, a network error (no connection, time-out, unreadable file) or a
// server error (an HTTP status of 400 or more, kept in responseCode()).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"

namespace sp::net {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,  // network: no answer, refused, timed out, file missing
  ProtocolError,    // the server answered with an error status
  Cancelled,
};

const char* webResultName(WebResult r);

class WebRequest {
 public:
  using Callback = std::function<void(WebRequest&)>;

  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  bool succeeded() const { return result_ == WebResult::Success; }
  // The HTTP status (0 for file:// and when no answer came).
  long responseCode() const { return responseCode_; }
  // Why it failed, for the log; empty on success.
  const std::string& error() const { return error_; }
  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  double timeoutSeconds() const { return timeoutSeconds_; }

  // Stops the transfer: the request is done with Cancelled and its callback is not run.
  void cancel();

  // WebRequests internals.
  struct Access;

 private:
  friend struct Access;
  std::string url_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
  double timeoutSeconds_ = 30.0;
  Callback onDone_;
  bool cancelRequested_ = false;
  class WebRequests* owner_ = nullptr;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// Starts a GET on the current engine's WebRequests system. The callback runs on the main thread
// in the frame the request ends.
WebRequestPtr webGet(const std::string& url, WebRequest::Callback onDone = {});

// A routine's wait for a request to end (in any way); built here, outside the co_await
// expression, so it may own the request.
inline auto untilDone(const WebRequestPtr& req) {
  return sp::waitUntilFn([req] { return req->isDone(); });
}

}  // namespace sp::net
