#pragma once
// Work posted from other threads, run on the main thread once per frame.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sp {

// Which thread a piece of work comes from. A recording counts each source's pieces a frame,
// and a replay runs each source's in the frame they ran in, whichever thread finishes first.
enum class WorkSource : std::uint8_t {
  Services,    // the outside services' and web requests' answers
  Navigation,  // a navigation mesh built in the background
};
inline constexpr std::size_t kWorkSources = 2;
using WorkCounts = std::array<std::size_t, kWorkSources>;

class MainThreadQueue {
 public:
  void post(std::function<void()> fn, WorkSource source = WorkSource::Services) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back({std::move(fn), source});
    }
    posted_.notify_all();
  }
  // Runs what was posted before the call (with a limit, at most that many of each source, in
  // the order posted); work posted while draining waits for the next one.
  template <class OnError>
  void drain(OnError&& onError) {
    std::vector<Item> items;
    {
      std::unique_lock lock(mutex_);
      waited_ = true;
      if (limit_ && wait_.count() > 0)
        waited_ = posted_.wait_for(lock, wait_, [&] { return reached(*limit_); });
      if (limit_) {
        WorkCounts taken{};
        std::vector<Item> left;
        for (Item& i : items_) {
          std::size_t& n = taken[static_cast<std::size_t>(i.source)];
          if (n < (*limit_)[static_cast<std::size_t>(i.source)]) {
            ++n;
            items.push_back(std::move(i));
          } else {
            left.push_back(std::move(i));
          }
        }
        items_.swap(left);
      } else {
        items.swap(items_);
      }
    }
    lastDrained_ = {};
    for (const Item& i : items) ++lastDrained_[static_cast<std::size_t>(i.source)];
    for (auto& i : items) {
      try {
        i.fn();
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
  }
  // How many of each source the last drain ran (a recording keeps it: when other threads'
  // work arrives is outside the game's control).
  const WorkCounts& lastDrained() const { return lastDrained_; }
  // A replay drains exactly what its recording drained: at most `limit` of each source a
  // drain, waiting up to `wait` for that many to be posted (the other thread may still be at
  // work).
  void setLimit(std::optional<WorkCounts> limit,
                std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    limit_ = limit;
    wait_ = wait;
  }
  // False when the last drain's wait ended before the limit was reached.
  bool lastWaitMet() const { return waited_; }

 private:
  struct Item {
    std::function<void()> fn;
    WorkSource source;
  };
  bool reached(const WorkCounts& want) const {
    WorkCounts have{};
    for (const Item& i : items_) ++have[static_cast<std::size_t>(i.source)];
    for (std::size_t s = 0; s < kWorkSources; ++s)
      if (have[s] < want[s]) return false;
    return true;
  }
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<Item> items_;
  std::optional<WorkCounts> limit_;
  std::chrono::milliseconds wait_{0};
  bool waited_ = true;
  WorkCounts lastDrained_{};
};

}  // namespace sp
