#pragma once
// The remote-configuration service: in-game defaults, a fetch of fresh values, activation and
// typed reads. Asynchronous calls answer on the service's worker thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sp {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableOther
};
const char* dependencyStatusName(DependencyStatus s);

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { None = 0, Throttled = 1, Error = 2 };

// How an asynchronous call ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

using SystemTime = std::chrono::system_clock::time_point;
// "2026-12-23T04:15:56Z" (seconds, UTC); the epoch reads as "1970-01-01T00:00:00Z".
std::string formatIso8601Utc(SystemTime t);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  SystemTime throttledEndTime{};
  SystemTime fetchTime{};  // the last successful fetch (epoch when none)
};

enum class ValueSource { Static, Default, Remote };

// One value: JSON booleans, numbers and numeric texts read as numbers; anything as text.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(nlohmann::json v, ValueSource source) : value_(std::move(v)), source_(source) {}
  bool booleanValue() const;
  double doubleValue() const;
  std::string stringValue() const;
  ValueSource source() const { return source_; }
  const nlohmann::json& raw() const { return value_; }

 private:
  nlohmann::json value_;
  ValueSource source_ = ValueSource::Static;
};

// An asynchronous call in flight. Continuations run on the thread that ends the task, before
// waiters wake, so a waiter sees everything the continuations did.
class ServiceTask {
 public:
  void then(std::function<void(const ServiceTask&)> fn);
  // Blocks up to `timeout` for the end (continuations included); false on time-out.
  bool waitFor(std::chrono::milliseconds timeout) const;
  bool isDone() const;
  TaskOutcome outcome() const;

  // Ends the task: runs the continuations, then wakes the waiters. Once only.
  void finish(TaskOutcome outcome);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool ending_ = false;
  bool done_ = false;
  TaskOutcome outcome_ = TaskOutcome::Completed;
  std::vector<std::function<void(const ServiceTask&)>> continuations_;
};
using TaskRef = std::shared_ptr<ServiceTask>;

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual TaskRef setDefaults(std::map<std::string, nlohmann::json> defaults) = 0;
  // Fetches unless the last successful fetch is younger than maxCacheAge.
  virtual TaskRef fetch(std::chrono::milliseconds maxCacheAge) = 0;
  // Makes the fetched values the active ones.
  virtual TaskRef activate() = 0;
  virtual ConfigInfo info() const = 0;
  virtual ConfigValue getValue(const std::string& key) const = 0;
  // Cancels a pending fetch and joins the worker; later calls fail at once.
  virtual void shutdown() = 0;
  // Blocks until every call asked so far has answered (or the time-out passes).
  virtual bool waitIdle(std::chrono::milliseconds timeout) { return true; }
};

}  // namespace sp
