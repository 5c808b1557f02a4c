/*
 * Reads both app tokens from the settings at construction, then starts the attribution service
 * with the Android one, choosing the environment by build type.
 */
#include "services/analytics_manager.h"

#include "platform/services/service_hub.h"

AnalyticsManager::AnalyticsManager()
    : androidAppToken(sp::engine().settings().getString("analytics.androidAppToken")),
      iosAppToken(sp::engine().settings().getString("analytics.iosAppToken")) {}

void AnalyticsManager::InitializeAttribution() {
  sp::AttributionConfig config;
  config.appToken = androidAppToken;
  if (sp::App::isDevelopmentBuild()) {
    config.environment = sp::AttributionEnvironment::Sandbox;
    config.logLevel = sp::AttributionLogLevel::Verbose;
  } else {
    // The log level is left at the config's own default; verbose logging is for development
    // builds.
    config.environment = sp::AttributionEnvironment::Production;
  }
  sp::ServiceHub::get().attribution().start(config);
}
