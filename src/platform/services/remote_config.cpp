#include "platform/services/remote_config.h"
#include "platform/core/text_case.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace sp {

const char* dependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

std::string formatIso8601Utc(SystemTime t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // The _r form fills our own tm instead of a buffer shared between threads.
  gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

namespace {
bool parseNumber(const std::string& text, double& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

bool ConfigValue::booleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number()) return value_.get<double>() != 0.0;
  if (value_.is_string()) {
    std::string t = sp::toLower(value_.get<std::string>());
    return t == "true" || t == "1" || t == "yes" || t == "on";
  }
  return false;
}

double ConfigValue::doubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_boolean()) return value_.get<bool>() ? 1.0 : 0.0;
  double d = 0.0;
  if (value_.is_string() && parseNumber(value_.get<std::string>(), d)) return d;
  return 0.0;
}

std::string ConfigValue::stringValue() const {
  if (value_.is_null()) return "";
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_boolean()) return value_.get<bool>() ? "true" : "false";
  // Numbers, arrays and objects come out as compact JSON, so 3 reads "3".
  return value_.dump();
}

void ServiceTask::then(std::function<void(const ServiceTask&)> fn) {
  {
    std::lock_guard lock(mutex_);
    // Tests ending_, not done_: once finish has taken the list, a continuation added to it would
    // never run.
    if (!ending_) {
      continuations_.push_back(std::move(fn));
      return;
    }
  }
  // Already ended (its outcome is set): run here and now.
  fn(*this);
}

bool ServiceTask::waitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Waits for done_, so a continuation that waits on its own task can only time out.
  return cv_.wait_for(lock, timeout, [this] { return done_; });
}

bool ServiceTask::isDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

TaskOutcome ServiceTask::outcome() const {
  std::lock_guard lock(mutex_);
  return outcome_;
}

void ServiceTask::finish(TaskOutcome outcome) {
  std::vector<std::function<void(const ServiceTask&)>> run;
  {
    std::lock_guard lock(mutex_);
    // The first call wins; later ones change neither the outcome nor the waiters.
    if (ending_) return;
    ending_ = true;
    outcome_ = outcome;
    run.swap(continuations_);
  }
  // Run without the lock, so a continuation may call outcome() or then() on this task without
  // deadlock.
  for (auto& fn : run) fn(*this);
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  cv_.notify_all();
}

}  // namespace sp
