#include "platform/net/fetch_now.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/net/curl_once.h"

namespace sp::net {

namespace {

struct FetchNowTransfer {
  const FetchNowRequest* request;
  FetchNowReply* reply;
  std::string headerName;  // lower case, with its colon
};

size_t fetchNowOnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<FetchNowTransfer*>(user);
  t->reply->body.append(data, size * n);
  return t->reply->body.size() > t->request->maxBytes ? 0 : size * n;
}

size_t fetchNowOnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<FetchNowTransfer*>(user);
  const std::string& name = t->headerName;
  std::string line(data, size * n);
  if (!name.empty() && line.size() > name.size()) {
    std::string head = line.substr(0, name.size());
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == name) {
      std::string v = line.substr(name.size());
      auto b = v.find_first_not_of(" \t");
      auto e = v.find_last_not_of(" \t\r\n");
      t->reply->keptHeader = b == std::string::npos ? "" : v.substr(b, e - b + 1);
    }
  }
  return size * n;
}

int fetchNowOnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<FetchNowTransfer*>(user);
  return t->request->cancel && t->request->cancel->load() ? 1 : 0;
}

}  // namespace

FetchNowReply fetchNow(const FetchNowRequest& request) {
  FetchNowReply reply;
  initCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return reply;
  FetchNowTransfer t{&request, &reply, {}};
  if (!request.keepHeader.empty()) {
    t.headerName = request.keepHeader + ":";
    for (char& c : t.headerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(std::max(0.1, request.timeoutSeconds) * 1000.0));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, fetchNowOnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, fetchNowOnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, fetchNowOnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_easy_cleanup(curl);
  if (rc == CURLE_ABORTED_BY_CALLBACK) {
    reply.outcome = FetchNowReply::Outcome::Cancelled;
  } else if (rc != CURLE_OK) {
    reply.outcome = FetchNowReply::Outcome::Failed;
    reply.error = curl_easy_strerror(rc);
  } else {
    reply.outcome = FetchNowReply::Outcome::Answered;
  }
  return reply;
}

std::optional<std::time_t> parseHttpDate(const std::string& text) {
  std::time_t when = curl_getdate(text.c_str(), nullptr);
  if (when < 0) return std::nullopt;
  return when;
}

}  // namespace sp::net
