#include "platform/net/web_requests.h"
#include "platform/net/curl_once.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace sp::net {

struct WebRequest::Access {
  // Leaves the body alone, so a caller that must not keep a partial body clears it itself. An
  // ended request no longer points at its owner.
  static void finish(WebRequest& r, WebResult result, long code, std::string error) {
    r.result_ = result;
    r.responseCode_ = code;
    r.error_ = std::move(error);
    r.owner_ = nullptr;
  }
  static std::vector<std::uint8_t>& body(WebRequest& r) { return r.body_; }
  // Leaves an empty callback behind, so it cannot be taken, and run, a second time.
  static WebRequest::Callback takeCallback(WebRequest& r) { return std::exchange(r.onDone_, {}); }
  static void setup(WebRequest& r, WebRequests* owner, double timeout, WebRequest::Callback cb) {
    r.owner_ = owner;
    r.timeoutSeconds_ = timeout;
    r.onDone_ = std::move(cb);
  }
};

struct WebRequests::State {
  // Curl keeps raw pointers to this object and its error buffer, so it lives on the heap, where
  // growth of the vector does not move it.
  struct Transfer {
    CURL* easy = nullptr;
    WebRequestPtr req;
    std::uint64_t maxBytes = kDefaultMaxResponseBytes;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  // The handle must leave the multi handle before it is cleaned up. The null easy then marks the
  // entry for removal in poll().
  void release(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
};

namespace {
// Stops a body at the cap: returning less than was handed ends the transfer with a write error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebRequests::State::Transfer*>(user);
  auto& body = WebRequest::Access::body(*t->req);
  const std::size_t n = size * count;
  // With a cap of 100 and 90 bytes held, a chunk of 10 still fits and one of 11 ends the transfer.
  if (body.size() + n > t->maxBytes) {
    t->overCap = true;
    // The swap gives the memory back at once; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(body);
    return 0;
  }
  body.insert(body.end(), data, data + n);
  return n;
}
}  // namespace

WebRequests::WebRequests() : state_(std::make_unique<State>()) {
  initCurlOnce();
  state_->multi = curl_multi_init();
}

WebRequests::~WebRequests() {
  // Each easy handle has to be detached before the multi handle goes.
  cancelAll();
  curl_multi_cleanup(state_->multi);
}

WebRequestPtr WebRequests::get(const std::string& url, WebRequest::Callback onDone) {
  auto req = std::make_shared<WebRequest>(url);
  double timeout = kDefaultTimeoutSeconds;
  std::int64_t maxBytes = kDefaultMaxResponseBytes;
  if (Engine* e = Engine::current()) {
    timeout = e->settings().getSeconds("web.timeoutSeconds", timeout);
    maxBytes = e->settings().getInt64("web.maxResponseBytes", maxBytes);
    // A negative size would become a huge cap in the unsigned cast below, and 0 would refuse any
    // body that is not empty.
    if (maxBytes <= 0) {
      log::error("Setting web.maxResponseBytes = ", maxBytes, " is not a size; the default ",
                 kDefaultMaxResponseBytes, " is used");
      maxBytes = kDefaultMaxResponseBytes;
    }
  }
  WebRequest::Access::setup(*req, this, timeout, std::move(onDone));

  auto t = std::make_unique<State::Transfer>();
  t->req = req;
  t->maxBytes = static_cast<std::uint64_t>(maxBytes);
  t->easy = curl_easy_init();
  CURL* h = t->easy;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
  // A declared length past the cap is refused before any of the body arrives.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  // Lets poll() get from curl's message back to this Transfer.
  curl_easy_setopt(h, CURLOPT_PRIVATE, t.get());
  CURLMcode rc = curl_multi_add_handle(state_->multi, h);
  if (rc != CURLM_OK) {
    // The Transfer never enters the list on this path, so release() will not see the handle and it
    // is freed here.
    curl_easy_cleanup(h);
    WebRequest::Access::finish(*req, WebResult::ConnectionError, 0, curl_multi_strerror(rc));
    log::warn("Web request could not start: ", url, ": ", req->error());
    // The callback still runs, from the next poll, like any other ending.
    auto cb = WebRequest::Access::takeCallback(*req);
    if (cb && Engine::current()) Engine::current()->mainThreadQueue().post([req, cb] { cb(*req); });
    return req;
  }
  state_->transfers.push_back(std::move(t));
  log::debug("Web request started: ", url);
  return req;
}

void WebRequests::poll() {
  if (state_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(state_->multi, &running);
  // Holds a share of each request, which keeps it alive after its Transfer is erased and until its
  // callback has run.
  std::vector<WebRequestPtr> ended;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(state_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    State::Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    // Copied now because the message is no longer valid once release() removes the handle.
    CURLcode code = msg->data.result;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequest& r = *t->req;
    // Tested before the general error branch, since both cases also arrive as curl errors: overCap
    // for a body that grew too long, the code for a declared length.
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
      std::string why =
          "response larger than " + std::to_string(t->maxBytes) + " bytes (web.maxResponseBytes)";
      log::error("Web request ", r.url(), " stopped: ", why);
      WebRequest::Access::body(r).clear();
      WebRequest::Access::finish(r, WebResult::ConnectionError, status, why);
    } else if (code != CURLE_OK) {
      std::string why = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
      WebRequest::Access::finish(r, WebResult::ConnectionError, status, why);
    } else if (status >= 400) {
      // The body of an error answer stays in the request for the callback to read.
      WebRequest::Access::finish(r, WebResult::ProtocolError, status,
                                 "HTTP/1.1 " + std::to_string(status));
    } else {
      WebRequest::Access::finish(r, WebResult::Success, status, "");
    }
    state_->release(*t);
    ended.push_back(t->req);
  }
  auto& v = state_->transfers;
  v.erase(std::remove_if(v.begin(), v.end(), [](auto& t) { return t->easy == nullptr; }), v.end());

  // Callbacks run after the bookkeeping, so one may start or cancel other requests.
  for (auto& req : ended) {
    log::debug("Web request ended: ", req->url(), " ", webResultName(req->result()), " ",
               req->responseCode());
    auto cb = WebRequest::Access::takeCallback(*req);
    if (!cb) continue;
    // A callback that throws is logged here, so the remaining ones still run.
    try {
      cb(*req);
    } catch (const std::exception& e) {
      log::error("Web request callback for ", req->url(), " failed: ", e.what());
    } catch (...) {
      log::error("Web request callback for ", req->url(), " failed");
    }
  }
}

// Does nothing for a request without a running transfer, which includes one that poll() has
// already collected.
void WebRequests::cancel(WebRequest& req) {
  auto& v = state_->transfers;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if ((*it)->req.get() != &req) continue;
    state_->release(**it);
    WebRequest::Access::takeCallback(req);
    WebRequest::Access::finish(req, WebResult::Cancelled, 0, "Request cancelled");
    // Comes last, because the Transfer may hold the final reference to req.
    v.erase(it);
    return;
  }
}

void WebRequests::cancelAll() {
  while (!state_->transfers.empty()) cancel(*state_->transfers.back()->req);
}

int WebRequests::inFlight() const {
  return static_cast<int>(state_->transfers.size());
}

}  // namespace sp::net
