#include "services/yelk_analytics_manager.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/services/service_hub.h"

namespace {
sp::AnalyticsService& analyticsService() {
  return sp::ServiceHub::get().analytics();
}

// Converting an out-of-range float to int is undefined, so NaN and the infinities become 0 and the
// rest is clamped first. The cast then drops the fraction: 59.9 gives 59, -1.5 gives -1.
int wholeSeconds(float t) {
  if (!std::isfinite(t)) return 0;
  // Clamping is done in double because a float cannot hold the largest int exactly.
  double c =
      std::clamp(static_cast<double>(t), static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(c);
}
}  // namespace

// With a step of 20, 47 gives 2.35, then 2, then 40. The halves differ: 50 gives 2.5 and goes down
// to 40, 70 gives 3.5 and goes up to 80.
int YelkAnalyticsManager::RoundOff(int i, int roundTo) {
  if (roundTo == 0) {
    sp::log::warn("RoundOff(", i, ", 0): nothing to round to; keeping ", i);
    return i;
  }
  float q = static_cast<float>(i) / static_cast<float>(roundTo);
  // nearbyint rounds exact halves to the even neighbour under the default rounding mode.
  double r = std::nearbyint(static_cast<double>(q)) * roundTo;
  // Rounding up can leave the int range: 2147483647 with a step of 20 reaches 2147483680 and is
  // cut back to 2147483647, which is no multiple of 20.
  r = std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(r);
}

void YelkAnalyticsManager::reportTimeAsRobot(float time) {
  RoundOff(wholeSeconds(time), 20);
}

void YelkAnalyticsManager::reportTimeAsPlane(float time) {
  RoundOff(wholeSeconds(time), 20);
}

void YelkAnalyticsManager::hudButtonPressed(const std::string& buttonName) {
  sp::log::info(buttonName, "Press Reported");
}

void YelkAnalyticsManager::reportGeneralEvent(const std::string& name) {
  analyticsService().logEvent(name);
}

void YelkAnalyticsManager::reportGeneralEvent(const std::string& name,
                                              const std::string& parameterName,
                                              const std::string& value) {
  analyticsService().logEvent(name, {{parameterName, value}});
}

void YelkAnalyticsManager::reportGeneralEvent(const std::string& name,
                                              const std::string& parameterName, float value) {
  sp::log::info("Analytics event ", name, ": ", parameterName, " = ", value);
  analyticsService().logEvent(name, {{parameterName, value}});
}

void YelkAnalyticsManager::reportGeneralEvent(const std::string& name,
                                              const std::string& parameterName, int value) {
  sp::log::info("Analytics event ", name, ": ", parameterName, " = ", value);
  analyticsService().logEvent(name, {{parameterName, value}});
}
