/*
 * Keeps analytics events in memory behind a mutex, and starts attribution only when its token has
 * the right form. The token reaches the log only in masked form.
 */
#include "platform/services/analytics.h"

#include <cctype>

#include "platform/core/log.h"

namespace sp {

// Turning collection off stops new events but keeps those already stored.
void AnalyticsService::setCollectionEnabled(bool on) {
  std::lock_guard lock(mutex_);
  enabled_ = on;
}

bool AnalyticsService::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void AnalyticsService::logEvent(const std::string& name, nlohmann::json parameters) {
  std::lock_guard lock(mutex_);
  if (!enabled_) return;
  events_.push_back({name, std::move(parameters)});
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
std::vector<AnalyticsService::Event> AnalyticsService::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

bool AttributionService::isValidToken(const std::string& token) {
  if (token.size() != 12) return false;
  // The cast matters: passing a negative char to these functions is undefined.
  for (char c : token)
    if (!(std::islower(static_cast<unsigned char>(c)) ||
          std::isdigit(static_cast<unsigned char>(c))))
      return false;
  return true;
}

// Keeps two characters at each end: "abcde" becomes "ab*de". With four or fewer those ends would
// reveal the whole token, so everything is starred.
std::string AttributionService::maskToken(const std::string& token) {
  if (token.size() <= 4) return std::string(token.size(), '*');
  return token.substr(0, 2) + std::string(token.size() - 4, '*') + token.substr(token.size() - 2);
}

bool AttributionService::start(const AttributionConfig& config) {
  // The configuration is kept even when refused, so config() shows the last attempt. A refused
  // restart also clears an earlier start.
  config_ = config;
  if (!isValidToken(config.appToken)) {
    log::warn("Attribution not started: the app token is not 12 lower-case letters or digits");
    started_ = false;
    return false;
  }
  started_ = true;
  log::info("Attribution started (token ", maskToken(config.appToken), ", environment ",
            config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production",
            ", log level ", config.logLevel == AttributionLogLevel::Verbose ? "verbose" : "info",
            ")");
  return true;
}

}  // namespace sp
