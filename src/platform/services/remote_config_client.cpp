#include "platform/services/remote_config_client.h"
#include "platform/io/json_read.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"
#include "platform/net/fetch_now.h"

namespace sp {

namespace {
using WallClock = std::chrono::system_clock;

std::int64_t toMs(SystemTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
SystemTime fromMs(std::int64_t ms) {
  return SystemTime(std::chrono::milliseconds(ms));
}

// A server's wait longer than a day is taken as a day: 10^20 s would overflow the clock and
// lock the fetch out for good.
constexpr std::int64_t kMaxRetryAfterSeconds = 24 * 3600;

// Seconds to wait from a Retry-After value: delta seconds or an HTTP date; 60 when unreadable.
std::int64_t retryAfterSeconds(const std::string& v, SystemTime now) {
  if (v.empty()) return 60;
  if (v.find_first_not_of("0123456789") == std::string::npos) {
    // Digits only: past the cap (or past 64 bits) is the cap.
    const std::string digits = v.substr(std::min(v.find_first_not_of('0'), v.size()));
    if (digits.size() > 6) return kMaxRetryAfterSeconds;
    return std::min<std::int64_t>(digits.empty() ? 0 : std::stoll(digits), kMaxRetryAfterSeconds);
  }
  std::optional<time_t> date = net::parseHttpDate(v);
  if (!date) return 60;
  const time_t when = *date;
  const time_t at = WallClock::to_time_t(now);
  if (when <= at) return 0;
  return when - at > kMaxRetryAfterSeconds ? kMaxRetryAfterSeconds
                                           : static_cast<std::int64_t>(when - at);
}
}  // namespace

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options) : options_(std::move(options)) {
  // Loaded before the worker starts, so no lock is needed yet.
  loadStore();
  worker_ = std::thread([this] { workerLoop(); });
}

RemoteConfigClient::~RemoteConfigClient() {
  shutdown();
}

std::optional<RemoteConfigStore> RemoteConfigStore::parse(const std::string& text,
                                                          std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<RemoteConfigStore> {
    if (why) *why = reason;
    return std::nullopt;
  };
  bool tooDeep = false;
  nlohmann::json j = sp::json::parse(text, &tooDeep);
  if (tooDeep) return refuse("nested deeper than 256 levels");
  if (j.is_discarded() || !j.is_object()) return refuse("not a JSON object");
  RemoteConfigStore out;
  if (auto active = j.find("active"); active != j.end()) {
    // The one-file layout: both copies inside.
    if (!active->is_object()) return refuse("\"active\" is not an object");
    out.active = *active;
    out.oneFile = true;
  } else if (auto same = j.find("activeIsFetched"); same != j.end() && same->is_boolean()) {
    out.activeIsFetched = same->get<bool>();
  } else {
    return refuse("neither \"active\" values nor \"activeIsFetched\" true or false");
  }
  if (auto f = j.find("fetched"); f != j.end()) {
    if (!f->is_object()) return refuse("\"fetched\" is not an object");
    out.fetched = *f;
  }
  if (auto h = j.find("hasFetched"); h != j.end()) {
    if (!h->is_boolean()) return refuse("\"hasFetched\" is not true or false");
    out.hasFetched = h->get<bool>();
  }
  auto time = [&](const char* key, std::int64_t& field) {
    auto t = j.find(key);
    if (t == j.end()) return true;
    auto ms = t->is_number_integer() ? json::toInteger<std::int64_t>(*t) : std::nullopt;
    if (!ms || *ms < -kMaxTimeMs || *ms > kMaxTimeMs) return false;
    field = *ms;
    return true;
  };
  if (!time("fetchTime", out.fetchTimeMs)) return refuse("\"fetchTime\" is not a time");
  if (!time("throttledUntil", out.throttledUntilMs))
    return refuse("\"throttledUntil\" is not a time");
  return out;
}

std::string RemoteConfigStore::toText() const {
  nlohmann::json j = {{"activeIsFetched", activeIsFetched},
                      {"hasFetched", hasFetched},
                      {"fetchTime", fetchTimeMs},
                      {"throttledUntil", throttledUntilMs}};
  return j.dump() + "\n";
}

std::string RemoteConfigClient::answerPath(const char* which) const {
  std::string base = options_.storePath;
  if (base.size() > 5 && base.compare(base.size() - 5, 5, ".json") == 0)
    base.resize(base.size() - 5);
  return base + "." + which + ".json";
}

std::optional<std::pair<nlohmann::json, std::string>> RemoteConfigClient::loadAnswer(
    const std::string& path) {
  auto text = files::readText(path);
  if (!text) {
    log::error("Remote configuration answer ", path, " is missing; starting from the defaults");
    return std::nullopt;
  }
  bool tooDeep = false;
  nlohmann::json doc = sp::json::parse(*text, &tooDeep);
  if (!doc.is_object()) {
    log::error("Remote configuration answer ", path, " does not read (",
               tooDeep ? "nested deeper than 256 levels" : "not a JSON object",
               "); kept as .corrupt, starting from the defaults");
    files::keepCorruptCopy(path);
    return std::nullopt;
  }
  return std::make_pair(std::move(doc), std::move(*text));
}

void RemoteConfigClient::loadStore() {
  if (options_.storePath.empty() || !files::exists(options_.storePath)) return;
  auto text = files::readText(options_.storePath);
  std::string why = "cannot be read";
  auto store = text ? RemoteConfigStore::parse(*text, &why) : std::nullopt;
  if (!store) {
    // Kept for inspection, and replaced at once, so one bad field cannot turn remote
    // configuration off for good.
    log::error("Remote configuration store ", options_.storePath, " does not read (", why,
               "); kept as .corrupt, starting from the defaults");
    files::keepCorruptCopy(options_.storePath);
    saveStore();
    return;
  }
  info_.fetchTime = fromMs(store->fetchTimeMs);
  info_.throttledEndTime = fromMs(store->throttledUntilMs);
  hasFetched_ = store->hasFetched;
  if (store->oneFile) {
    // Moved into today's layout at once: the one file held both copies.
    active_ = std::move(store->active);
    fetched_ = std::move(store->fetched);
    activeText_ = active_.dump();
    fetchedText_ = fetched_.dump();
    activeIsFetched_ = hasFetched_ && active_ == fetched_;
    if (hasFetched_) files::writeAtomic(answerPath("fetched"), fetchedText_);
    if (!activeIsFetched_ && !active_.empty())
      files::writeAtomic(answerPath("active"), activeText_);
    saveStore();
    return;
  }
  activeIsFetched_ = store->activeIsFetched;
  bool rewrite = false;
  if (hasFetched_ || activeIsFetched_) {
    if (auto answer = loadAnswer(answerPath("fetched"))) {
      fetched_ = std::move(answer->first);
      fetchedText_ = std::move(answer->second);
    } else {
      hasFetched_ = activeIsFetched_ = false;
      rewrite = true;
    }
  }
  if (activeIsFetched_) {
    active_ = fetched_;
    activeText_ = fetchedText_;
  } else if (files::exists(answerPath("active"))) {
    if (auto answer = loadAnswer(answerPath("active"))) {
      active_ = std::move(answer->first);
      activeText_ = std::move(answer->second);
    }
  }
  if (rewrite) saveStore();
}

void RemoteConfigClient::saveStore() {
  if (options_.storePath.empty()) return;
  RemoteConfigStore store;
  store.hasFetched = hasFetched_;
  store.activeIsFetched = activeIsFetched_;
  store.fetchTimeMs = toMs(info_.fetchTime);
  store.throttledUntilMs = toMs(info_.throttledEndTime);
  files::writeAtomic(options_.storePath, store.toText());
}

// busy_ rises together with the push, so waitIdle counts queued jobs as well as the running one.
void RemoteConfigClient::post(std::function<void()> job) {
  {
    std::lock_guard lock(jobsMutex_);
    if (!stopping_) {
      ++busy_;
      jobs_.push_back(std::move(job));
      jobsCv_.notify_one();
      return;
    }
  }
  // After shutdown nothing runs on the worker; the job sees the cancel flag and ends at once.
  job();
}

void RemoteConfigClient::workerLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsCv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping alone does not end the loop. Queued jobs are run first, so that their tasks still
      // finish and nobody waits on them forever.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs without jobsMutex_, so a job or its continuations may post further work.
    job();
    {
      std::lock_guard lock(jobsMutex_);
      --busy_;
    }
    idleCv_.notify_all();
  }
}

// A job calling this on the worker would only time out, because it counts as busy itself. A swap
// handed to the main thread is not counted.
bool RemoteConfigClient::waitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(jobsMutex_);
  return idleCv_.wait_for(lock, timeout, [this] { return busy_ == 0; });
}

void RemoteConfigClient::applyPendingActivation() {
  std::lock_guard lock(mutex_);
  if (!pendingActivation_) return;
  active_ = std::move(pendingActivation_->values);
  activeText_ = std::move(pendingActivation_->text);
  pendingActivation_.reset();
  activeIsFetched_ = hasFetched_ && activeText_ == fetchedText_;
  if (options_.storePath.empty()) return;
  if (activeIsFetched_) {
    // One copy on disk: the fetched answer's file serves as the active one too.
    saveStore();
    files::removeFile(answerPath("active"));
  } else {
    files::writeAtomic(answerPath("active"), activeText_);
    saveStore();
  }
}

// May be called again, as the destructor does after an explicit call. The flag is set under
// jobsMutex_ so that post cannot queue a job the worker would miss.
void RemoteConfigClient::shutdown() {
  {
    std::lock_guard lock(jobsMutex_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
  }
  // Set before the join: a running transfer polls this flag and would otherwise hold up the join.
  cancel_ = true;
  jobsCv_.notify_all();
  // A thread cannot join itself, so a call from the worker skips the join.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  // An activation the main thread never got to still counts for the next run.
  applyPendingActivation();
}

void RemoteConfigClient::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Nothing to install: our service needs only the network stack.
  post([done = std::move(done)] {
    // Normally runs on the worker thread, but on the caller's after shutdown.
    if (done) done(DependencyStatus::Available);
  });
}

TaskRef RemoteConfigClient::setDefaults(std::map<std::string, nlohmann::json> defaults) {
  auto task = std::make_shared<ServiceTask>();
  post([this, task, defaults = std::move(defaults)] {
    {
      std::lock_guard lock(mutex_);
      // Merges by key: a new default replaces the old one, and keys not mentioned stay.
      for (auto& [k, v] : defaults) defaults_[k] = v;
    }
    task->finish(cancel_ ? TaskOutcome::Canceled : TaskOutcome::Completed);
  });
  return task;
}

TaskRef RemoteConfigClient::fetch(std::chrono::milliseconds maxCacheAge) {
  auto task = std::make_shared<ServiceTask>();
  {
    std::lock_guard lock(mutex_);
    // Set on the caller's thread, so info() reads Pending as soon as fetch returns, even while
    // earlier jobs are still running.
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  post([this, task, maxCacheAge] { doFetch(task, maxCacheAge); });
  return task;
}

void RemoteConfigClient::doFetch(const TaskRef& task, std::chrono::milliseconds maxCacheAge) {
  auto fail = [&](FetchFailureReason reason) {
    {
      std::lock_guard lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = reason;
      saveStore();
    }
    task->finish(TaskOutcome::Faulted);
  };
  if (cancel_) {
    {
      std::lock_guard lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
    }
    task->finish(TaskOutcome::Canceled);
    return;
  }
  SystemTime now = WallClock::now();
  {
    std::lock_guard lock(mutex_);
    if (hasFetched_ && now - info_.fetchTime < maxCacheAge) {
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      task->finish(TaskOutcome::Completed);
      return;
    }
  }
  bool throttled;
  {
    std::lock_guard lock(mutex_);
    throttled = now < info_.throttledEndTime;
  }
  if (throttled) return fail(FetchFailureReason::Throttled);
  if (options_.address.empty()) {
    log::debug("Remote configuration: no address is set");
    return fail(FetchFailureReason::Error);
  }

  net::FetchNowRequest request;
  request.url = options_.address;
  request.timeoutSeconds = options_.timeoutSeconds;
  // A configuration document is small; refuse anything absurd.
  request.maxBytes = 4u << 20;
  request.cancel = &cancel_;
  request.keepHeader = "retry-after";
  net::FetchNowReply reply = net::fetchNow(request);
  if (reply.outcome == net::FetchNowReply::Outcome::NotStarted)
    return fail(FetchFailureReason::Error);
  const long status = reply.status;

  if (reply.outcome == net::FetchNowReply::Outcome::Cancelled || cancel_) {
    {
      std::lock_guard lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
    }
    task->finish(TaskOutcome::Canceled);
    return;
  }
  if (reply.outcome == net::FetchNowReply::Outcome::Failed) {
    log::warn("Remote configuration fetch from ", options_.address, " failed: ", reply.error);
    return fail(FetchFailureReason::Error);
  }
  if (status == 429) {
    std::int64_t wait = retryAfterSeconds(reply.keptHeader, now);
    {
      std::lock_guard lock(mutex_);
      info_.throttledEndTime = now + std::chrono::seconds(wait);
    }
    return fail(FetchFailureReason::Throttled);
  }
  // file:// answers with status 0.
  if (status != 0 && (status < 200 || status >= 300)) {
    log::warn("Remote configuration server answered ", status);
    return fail(FetchFailureReason::Error);
  }
  bool tooDeep = false;
  nlohmann::json doc = sp::json::parse(reply.body, &tooDeep);
  if (!doc.is_object()) {
    log::warn("Remote configuration document from ", options_.address,
              tooDeep ? " is nested deeper than 256 levels" : " is not a JSON object");
    return fail(FetchFailureReason::Error);
  }
  {
    std::lock_guard lock(mutex_);
    if (activeIsFetched_ && !options_.storePath.empty()) {
      // The active values are about to lose the fetched file they share: a file of their own
      // first, so a kill from here on still starts with them.
      files::writeAtomic(answerPath("active"), activeText_);
      activeIsFetched_ = false;
      saveStore();
    }
    activeIsFetched_ = false;
    fetched_ = std::move(doc);
    fetchedText_ = std::move(reply.body);
    hasFetched_ = true;
    info_.fetchTime = now;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    if (!options_.storePath.empty()) files::writeAtomic(answerPath("fetched"), fetchedText_);
    saveStore();
  }
  task->finish(TaskOutcome::Completed);
}

TaskRef RemoteConfigClient::activate() {
  auto task = std::make_shared<ServiceTask>();
  post([this, task] {
    {
      std::lock_guard lock(mutex_);
      if (!hasFetched_) {
        task->finish(TaskOutcome::Completed);
        return;
      }
      pendingActivation_ = Activation{fetched_, fetchedText_};
    }
    auto apply = [this] { applyPendingActivation(); };
    // The swap waits for the main thread's next turn, after the step that asked for it.
    if (options_.postToMain && !cancel_)
      options_.postToMain(apply);
    else
      apply();
    task->finish(TaskOutcome::Completed);
  });
  return task;
}

ConfigInfo RemoteConfigClient::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

// Fetched values win over defaults, even when the fetched one is null. An unknown key gives a
// Static value that reads as false, 0 or empty text. contains must come first, because operator[]
// on a const object needs the key to exist.
ConfigValue RemoteConfigClient::getValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (active_.contains(key)) return {active_[key], ValueSource::Remote};
  if (defaults_.contains(key)) return {defaults_[key], ValueSource::Default};
  return {};
}

// A copy, so the caller can keep it across a later activation.
nlohmann::json RemoteConfigClient::activeValues() const {
  std::lock_guard lock(mutex_);
  return active_;
}

}  // namespace sp
