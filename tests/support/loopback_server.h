#pragma once
// A real HTTP server on 127.0.0.1 with an ephemeral port, run on its own thread for the life of
// the object. Routes answer GET requests; the handlers run on the server's threads.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sptest {

struct HttpReply {
  using Headers = std::vector<std::pair<std::string, std::string>>;
  HttpReply(int status = 200, std::string body = "",
            std::string contentType = "application/octet-stream", Headers headers = {},
            int delayMs = 0)
      : status(status),
        body(std::move(body)),
        contentType(std::move(contentType)),
        headers(std::move(headers)),
        delayMs(delayMs) {}
  int status;
  std::string body;
  std::string contentType;
  Headers headers;
  int delayMs;  // answer late (time-out tests)
  // Sent in chunks without a length, so a client learns the size only as the body arrives.
  bool chunked = false;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string url(const std::string& path = "") const;
  void serve(const std::string& path, HttpReply reply);
  void serve(const std::string& path, std::function<HttpReply()> handler);
  // How many GETs reached a path (any answer).
  int hits(const std::string& path) const;
  // Waits until `count` GETs reached a path (their answers may still be pending); false when
  // the time-out passes first.
  bool waitForHits(const std::string& path, int count = 1,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace sptest
