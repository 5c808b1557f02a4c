#include "loopback_server.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace sptest {

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::map<std::string, std::function<HttpReply()>> routes;
  std::map<std::string, int> hits;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  Impl* impl = impl_.get();
  impl->server.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
    std::function<HttpReply()> handler;
    {
      std::lock_guard lock(impl->mutex);
      ++impl->hits[req.path];
      auto it = impl->routes.find(req.path);
      if (it != impl->routes.end()) handler = it->second;
    }
    impl->arrived.notify_all();
    HttpReply reply = handler ? handler() : HttpReply{404, "not found", "text/plain"};
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    for (auto& [k, v] : reply.headers) res.set_header(k, v);
    if (!reply.chunked) {
      res.set_content(reply.body, reply.contentType);
      return;
    }
    auto body = std::make_shared<std::string>(std::move(reply.body));
    res.set_chunked_content_provider(
        reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
          if (offset >= body->size()) {
            sink.done();
            return true;
          }
          std::size_t n = std::min<std::size_t>(16 * 1024, body->size() - offset);
          return sink.write(body->data() + offset, n);
        });
  });
  // One request per connection: a client's idle keep-alive connection would otherwise hold
  // the server's stop for its keep-alive time-out (5 s).
  impl->server.set_keep_alive_max_count(1);
  // Bound and listening once this returns; the accept loop starts on the thread.
  port_ = impl->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
  stop();
}

void LoopbackServer::stop() {
  // Also makes a second call harmless, such as the destructor's after an explicit stop().
  if (!impl_->thread.joinable()) return;
  // A stop before the accept loop runs would be lost and the join would hang.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->server.stop();
  impl_->thread.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve(const std::string& path, HttpReply reply) {
  serve(path, std::function<HttpReply()>([reply] { return reply; }));
}

void LoopbackServer::serve(const std::string& path, std::function<HttpReply()> handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[path] = std::move(handler);
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

bool LoopbackServer::waitForHits(const std::string& path, int count,
                                 std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->arrived.wait_for(lock, timeout, [&] {
    auto it = impl_->hits.find(path);
    return it != impl_->hits.end() && it->second >= count;
  });
}

}  // namespace sptest
