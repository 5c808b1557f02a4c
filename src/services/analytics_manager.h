#pragma once
// Starts the attribution service at the first frame. The app tokens are the settings
// "analytics.androidAppToken" and "analytics.iosAppToken"; only the Android one is used.
#include <string>

#include "platform/core/engine.h"

class AnalyticsManager : public sp::Component {
  SP_COMPONENT(AnalyticsManager)
 public:
  AnalyticsManager();
  std::string androidAppToken;
  std::string iosAppToken;

  void InitializeAttribution();
  void onStart() override { InitializeAttribution(); }
};
