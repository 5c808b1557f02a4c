#include "services/remote_config_manager.h"

#include <cmath>
#include <limits>

#include "platform/core/state_dump.h"
#include "platform/services/service_hub.h"
#include "services/remote_campaign_receiver.h"

namespace {
// These starting values match the defaults registered in iniliaze, so code that reads the fields
// before the first distribution gets the in-game defaults.
struct RemoteConfigManagerStatics {
  bool is_initialized = false;
  bool AppOpenFlag = true;
  int interstitial_countdown = 60;
  bool play_interstitial = false;
};
sp::PerEngine<RemoteConfigManagerStatics> remoteConfigManagerStatics;

sp::RemoteConfigService& service() {
  return sp::ServiceHub::get().remoteConfig();
}

// Truncates toward zero; out-of-range and non-numbers stay inside int.
int truncateToInt(double d) {
  // NaN and both infinities become 0; an infinity is not turned into the nearest int limit.
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  // Casting a double outside the range of int is undefined behaviour, so the limits are returned
  // before the cast. For example, 3e9 gives 2147483647, while 59.9 has already been cut to 59 and
  // passes through.
  if (d >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

// Runs fn on the main thread of the engine that asked, if that engine and the manager live.
void onMainThread(sp::Engine& engine, sp::Ref<RemoteConfigManager> self,
                  void (RemoteConfigManager::*fn)()) {
  // The manager is looked up when the queued task runs, not when it is posted, because it may be
  // destroyed in between.
  engine.mainThreadQueue().post([self, fn] {
    if (RemoteConfigManager* m = self.get()) (m->*fn)();
  });
}
}  // namespace

bool& RemoteConfigManager::is_initialized() {
  return remoteConfigManagerStatics->is_initialized;
}
bool& RemoteConfigManager::AppOpenFlag() {
  return remoteConfigManagerStatics->AppOpenFlag;
}
int& RemoteConfigManager::interstitial_countdown() {
  return remoteConfigManagerStatics->interstitial_countdown;
}
bool& RemoteConfigManager::play_interstitial() {
  return remoteConfigManagerStatics->play_interstitial;
}

void RemoteConfigManager::onStart() {
  engine().dontDestroyOnLoad(object());
  engine().stateDump().offer("remoteConfig", *this);
  sp::Engine* e = &engine();
  sp::Ref<RemoteConfigManager> self(this);
  service().checkAndFixDependencies([e, self](sp::DependencyStatus status) {
    e->mainThreadQueue().post([e, self, status] {
      RemoteConfigManager* m = self.get();
      if (!m) return;
      if (status == sp::DependencyStatus::Available) {
        m->iniliaze();
        sp::ServiceHub::of(*e).analytics().setCollectionEnabled(true);
      } else {
        sp::log::error("Could not resolve all remote configuration dependencies: ",
                       sp::dependencyStatusName(status));
      }
    });
  });
}

void RemoteConfigManager::iniliaze() {
  // The flag belongs to the engine, not the component, so a second manager in the same engine does
  // not register or fetch again.
  if (is_initialized()) return;
  defaults[appopenFlagKey] = true;
  defaults[interstitialCountdownKey] = 60;
  defaults[playInterstitialKey] = false;
  // An empty name or list makes both cross-promotion components return early from their
  // initialisation, so these defaults mean that there is no campaign.
  defaults[currentCampaignKey] = "";
  defaults[xpromoCampaignsKey] = "";
  defaults[currentCampaignIconKey] = "";
  defaults[xpromoCampaignsIconKey] = "";
  service().setDefaults(defaults);
  FetchDataAsync();
  is_initialized() = true;
}

sp::TaskRef RemoteConfigManager::FetchDataAsync() {
  sp::log::info("Fetching data...");
  lastFetch_ = service().fetch(std::chrono::milliseconds(1));
  // The worker touches neither this component nor the scene: it logs and posts the rest.
  sp::Engine* e = &engine();
  sp::Ref<RemoteConfigManager> self(this);
  lastFetch_->then([e, self](const sp::ServiceTask& t) {
    FetchComplete(t);
    // A cancelled fetch means the game is quitting: nothing is handed out.
    if (t.outcome() != sp::TaskOutcome::Canceled)
      onMainThread(*e, self, &RemoteConfigManager::afterFetch);
  });
  return lastFetch_;
}

void RemoteConfigManager::FetchComplete(const sp::ServiceTask& task) {
  switch (task.outcome()) {
    case sp::TaskOutcome::Canceled:
      sp::log::info("Fetch canceled.");
      break;
    case sp::TaskOutcome::Faulted:
      sp::log::info("Fetch encountered an error.");
      break;
    case sp::TaskOutcome::Completed:
      sp::log::info("Fetch completed successfully!");
      break;
  }
}

// Looks at the service's own fetch status, which is separate from the task outcome logged by
// FetchComplete, and then distributes in all three cases.
void RemoteConfigManager::afterFetch() {
  sp::ConfigInfo info = service().info();
  switch (info.lastFetchStatus) {
    case sp::LastFetchStatus::Pending:
      sp::log::info("Latest Fetch call still pending.");
      break;
    case sp::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == sp::FetchFailureReason::Throttled)
        sp::log::info("Fetch throttled until ", sp::formatIso8601Utc(info.throttledEndTime));
      else
        sp::log::info("Fetch failed for unknown reason");
      break;
    case sp::LastFetchStatus::Success:
      // Activation has to come before distribute(), whose reads are meant to see the newly fetched
      // values.
      service().activate();
      sp::log::info("Remote data loaded and ready (last fetch time ",
                    sp::formatIso8601Utc(info.fetchTime), ").");
      break;
  }
  distribute();
}

sp::ConfigValue RemoteConfigManager::getRemoteValue(const std::string& key) {
  sp::ConfigValue v = service().getValue(key);
  sp::log::info("Getting Remote Value for Key: ", key, " Value:", v.stringValue());
  return v;
}

// Writes the ad pacing first and the campaigns after it. Receivers get their texts through a
// direct call, so their initialisation runs inside this method; the picture downloads it starts
// are routines that continue later.
void RemoteConfigManager::distribute() {
  AppOpenFlag() = getRemoteValue(appopenFlagKey).booleanValue();
  sp::log::info("getremoteintertial ", AppOpenFlag() ? "True" : "False");
  play_interstitial() = getRemoteValue(playInterstitialKey).booleanValue();
  interstitial_countdown() = truncateToInt(getRemoteValue(interstitialCountdownKey).doubleValue());

  std::string campaign = getRemoteValue(currentCampaignKey).stringValue();
  std::string campaigns = getRemoteValue(xpromoCampaignsKey).stringValue();
  // One search serves both passes. campaignKind() decides whether a receiver gets the panel's
  // texts or the icon's, and panel receivers are served first.
  auto receivers = engine().findObjectsOfType<RemoteCampaignReceiver>(true);
  for (auto* r : receivers)
    if (r->campaignKind() == RemoteCampaignReceiver::Kind::Panel)
      r->receiveRemoteCampaign(campaign, campaigns);

  std::string iconCampaign = getRemoteValue(currentCampaignIconKey).stringValue();
  std::string iconCampaigns = getRemoteValue(xpromoCampaignsIconKey).stringValue();
  for (auto* r : receivers)
    if (r->campaignKind() == RemoteCampaignReceiver::Kind::Icon)
      r->receiveRemoteCampaign(iconCampaign, iconCampaigns);
}
