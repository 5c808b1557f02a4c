/*
 * Names request results, cancels requests and starts GETs, leaving the transfers themselves to the
 * WebRequests system.
 */
#include "platform/net/web_request.h"

#include "platform/net/web_requests.h"

namespace sp::net {

const char* webResultName(WebResult r) {
  switch (r) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::Cancelled:
      return "Cancelled";
  }
  return "?";
}

void WebRequest::cancel() {
  if (isDone()) return;
  if (owner_) {
    owner_->cancel(*this);
  } else {
    // Without an owner there is no transfer to stop, so the request is finished here; clearing the
    // callback also releases whatever it captured.
    result_ = WebResult::Cancelled;
    error_ = "Request cancelled";
    onDone_ = nullptr;
  }
}

WebRequestPtr webGet(const std::string& url, WebRequest::Callback onDone) {
  return engine().getOrAddSystem<WebRequests>().get(url, std::move(onDone));
}

}  // namespace sp::net
