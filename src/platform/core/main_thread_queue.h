#pragma once
// Work posted from other threads, run on the main thread once per frame.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sp {

class MainThreadQueue {
 public:
  void post(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(fn));
    }
    posted_.notify_all();
  }
  // Runs what was posted before the call (at most the limit, when one is set, in the order
  // posted); work posted while draining waits for the next one.
  template <class OnError>
  void drain(OnError&& onError) {
    std::vector<std::function<void()>> items;
    {
      std::unique_lock lock(mutex_);
      waited_ = true;
      if (limit_ && wait_.count() > 0)
        waited_ = posted_.wait_for(lock, wait_, [&] { return items_.size() >= *limit_; });
      if (limit_ && *limit_ < items_.size()) {
        items.assign(std::make_move_iterator(items_.begin()),
                     std::make_move_iterator(items_.begin() + *limit_));
        items_.erase(items_.begin(), items_.begin() + *limit_);
      } else {
        items.swap(items_);
      }
    }
    lastDrained_ = items.size();
    for (auto& f : items) {
      try {
        f();
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
  }
  // How many the last drain ran (a recording keeps it: when other threads' work arrives is
  // outside the game's control).
  std::size_t lastDrained() const { return lastDrained_; }
  // A replay drains exactly what its recording drained: at most `limit` a drain, waiting up to
  // `wait` for that many to be posted (the other thread may still be at work).
  void setLimit(std::optional<std::size_t> limit,
                std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    limit_ = limit;
    wait_ = wait;
  }
  // False when the last drain's wait ended before the limit was reached.
  bool lastWaitMet() const { return waited_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> items_;
  std::optional<std::size_t> limit_;
  std::chrono::milliseconds wait_{0};
  bool waited_ = true;
  std::size_t lastDrained_ = 0;
};

}  // namespace sp
