#pragma once
// One GET that blocks its thread until the answer is in, for a worker thread of its own (the
// remote configuration's). Main-thread code uses WebRequests instead.
#include <atomic>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace sp::net {

struct FetchNowRequest {
  std::string url;  // http, https or file
  double timeoutSeconds = 30.0;
  // A longer body stops the transfer as failed.
  std::size_t maxBytes = 4u << 20;
  // Read while the transfer runs: true stops it as cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // A header whose value is kept (any letter case), e.g. "retry-after".
  std::string keepHeader;
};

struct FetchNowReply {
  enum class Outcome { Answered, Cancelled, Failed, NotStarted };
  Outcome outcome = Outcome::NotStarted;
  long status = 0;  // the HTTP status; 0 for file://
  std::string body;
  std::string keptHeader;  // the kept header's value, trimmed
  std::string error;       // why it failed, for the log
};

FetchNowReply fetchNow(const FetchNowRequest& request);

// The time an HTTP date names, or none when it cannot be read.
std::optional<std::time_t> parseHttpDate(const std::string& text);

}  // namespace sp::net
