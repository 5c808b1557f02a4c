#pragma once
// A real HTTP server on 127.0.0.1 at a free port, running on its own thread for one test.
#include <httplib.h>

#include <string>
#include <thread>

namespace sptest {

class LoopbackServer {
 public:
  LoopbackServer() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // The socket listens once bound, so requests queue until the accept loop runs.
  }
  ~LoopbackServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace sptest
