#pragma once
// Our remote-configuration service: values come from a JSON object at an address (file://,
// http:// or https://). The activated values and the fetch times are kept in a file in the
// persistent folder, written atomically, so each run starts with what the last one activated.
//
// Activation does not touch the values at once: the swap is posted to the main thread, so the
// main thread's current step reads the values active before it asked.
#include <atomic>
#include <deque>
#include <optional>
#include <thread>

#include "platform/services/remote_config.h"

namespace sp {

struct RemoteConfigOptions {
  std::string address;  // empty: every fetch fails
  double timeoutSeconds = 30.0;
  std::string storePath;  // the file that keeps activated values between runs
  std::function<void(std::function<void()>)> postToMain;
};

// What "RemoteConfig.json" keeps between runs. Every field is checked when it is read: a file
// with a wrong kind or an out-of-range time does not read at all (the client then keeps it as
// ".corrupt" and starts from its defaults), rather than throwing on every launch.
struct RemoteConfigStore {
  nlohmann::json active = nlohmann::json::object();
  nlohmann::json fetched = nlohmann::json::object();
  bool hasFetched = false;
  std::int64_t fetchTimeMs = 0;
  std::int64_t throttledUntilMs = 0;

  // Times are kept in milliseconds since 1970; beyond this a system-clock time overflows.
  static constexpr std::int64_t kMaxTimeMs = 9'000'000'000'000;  // about the year 2255
  // nullopt, with the reason in `why`, when the text is not a store.
  static std::optional<RemoteConfigStore> parse(const std::string& text, std::string* why);
  std::string toText() const;
};

class RemoteConfigClient : public RemoteConfigService {
 public:
  explicit RemoteConfigClient(RemoteConfigOptions options);
  ~RemoteConfigClient() override;

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  TaskRef setDefaults(std::map<std::string, nlohmann::json> defaults) override;
  TaskRef fetch(std::chrono::milliseconds maxCacheAge) override;
  TaskRef activate() override;
  ConfigInfo info() const override;
  ConfigValue getValue(const std::string& key) const override;
  void shutdown() override;
  bool waitIdle(std::chrono::milliseconds timeout) override;
  double timeoutSeconds() const { return options_.timeoutSeconds; }

  // The values active now (tests and the state dump).
  nlohmann::json activeValues() const;

 private:
  void post(std::function<void()> job);
  void workerLoop();
  void doFetch(const TaskRef& task, std::chrono::milliseconds maxCacheAge);
  void saveStore();  // caller holds mutex_
  void loadStore();
  void applyPendingActivation();

  RemoteConfigOptions options_;
  mutable std::mutex mutex_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  bool hasFetched_ = false;
  std::optional<nlohmann::json> pendingActivation_;
  ConfigInfo info_;

  std::mutex jobsMutex_;
  std::condition_variable jobsCv_;
  std::condition_variable idleCv_;
  std::deque<std::function<void()>> jobs_;
  int busy_ = 0;  // queued or running jobs
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace sp
