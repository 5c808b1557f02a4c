#pragma once
// Work posted from other threads, run on the main thread once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace sp {

class MainThreadQueue {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
  }
  // Runs what was posted before the call; work posted while draining waits for the next one.
  template <class OnError>
  void drain(OnError&& onError) {
    std::vector<std::function<void()>> items;
    {
      std::lock_guard lock(mutex_);
      items.swap(items_);
    }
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

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

}  // namespace sp
