#pragma once
// Our remote-configuration service: values come from a JSON object at an address (file://,
// http:// or https://). What it fetched and activated is kept in the persistent folder, each file
// written atomically, so each run starts with what the last one activated:
//   RemoteConfig.json          the times and whether the active values are the fetched ones
//   RemoteConfig.fetched.json  the last answer, byte for byte
//   RemoteConfig.active.json   the active answer, only while it is not the fetched one
// So no file is larger than the answer it keeps (a deep answer once made a cache of gigabytes,
// and two copies in one file twice the answer). A store of the older one-file layout, with both
// copies inside, still reads, and is rewritten in this layout.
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
  // Only in a store of the one-file layout; the values live in files of their own now.
  nlohmann::json active = nlohmann::json::object();
  nlohmann::json fetched = nlohmann::json::object();
  bool oneFile = false;
  bool hasFetched = false;
  // The active values are the fetched answer (no active file of their own).
  bool activeIsFetched = false;
  std::int64_t fetchTimeMs = 0;
  std::int64_t throttledUntilMs = 0;

  // Times are kept in milliseconds since 1970; beyond this a system-clock time overflows.
  static constexpr std::int64_t kMaxTimeMs = 9'000'000'000'000;  // about the year 2255
  // nullopt, with the reason in `why`, when the text is not a store.
  static std::optional<RemoteConfigStore> parse(const std::string& text, std::string* why);
  // The times and the flags (the values are not in it).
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
  void saveStore();  // the times and flags; caller holds mutex_
  void loadStore();
  // Reads one kept answer; a file that does not read is logged and kept as ".corrupt".
  std::optional<std::pair<nlohmann::json, std::string>> loadAnswer(const std::string& path);
  std::string answerPath(const char* which) const;
  void applyPendingActivation();

  RemoteConfigOptions options_;
  mutable std::mutex mutex_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  // The answers' texts as they came, written back byte for byte.
  std::string activeText_ = "{}";
  std::string fetchedText_ = "{}";
  bool hasFetched_ = false;
  bool activeIsFetched_ = false;
  struct Activation {
    nlohmann::json values;
    std::string text;
  };
  std::optional<Activation> pendingActivation_;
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
