#pragma once
// Remote values of the game: registers the in-game defaults, fetches fresh values at the
// first frame and hands them out: the ad pacing to static fields, the campaigns to the
// cross-promotion components. Lives from the first scene on.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/remote_config.h"

class RemoteConfigManager : public sp::Component {
  SP_COMPONENT(RemoteConfigManager)
 public:
  // Static fields, one set per engine.
  static bool& is_initialized();
  static bool& AppOpenFlag();
  static int& interstitial_countdown();
  static bool& play_interstitial();

  std::string appopenFlagKey = "VRK217_appopen_flag";
  std::string interstitialCountdownKey = "VRK217_interstitial_countdown";
  std::string playInterstitialKey = "VRK217_play_interstitial";
  std::string currentCampaignKey = "VRK217_current_campaign";
  std::string xpromoCampaignsKey = "VRK217_xpromo_campaigns";
  std::string currentCampaignIconKey = "VRK217_current_campaign_icon";
  std::string xpromoCampaignsIconKey = "VRK217_xpromo_campaigns_icon";
  std::map<std::string, nlohmann::json> defaults;

  void onStart() override;
  void iniliaze();
  sp::TaskRef FetchDataAsync();
  // Runs on the service's worker thread and logs how the fetch ended; the status check and
  // the distribution follow on the main thread.
  static void FetchComplete(const sp::ServiceTask& task);
  sp::ConfigValue getRemoteValue(const std::string& key);

  // The fetch of this run (tests wait on it).
  sp::TaskRef lastFetch() const { return lastFetch_; }

 private:
  void afterFetch();  // main thread
  void distribute();

  sp::TaskRef lastFetch_;
};
