/*
 * Forwards advertising requests to the service hub's advertising service and turns the answer to a
 * rewarded video into an event. The show calls keep no state here; the one thing stored is the
 * completion event, held per engine and raised through that engine's main-thread queue.
 */
#include "services/custom_ads_manager.h"

#include "platform/services/service_hub.h"

namespace {
sp::AdvertisingService& ads() {
  return sp::ServiceHub::get().advertising();
}
struct CustomAdsManagerState {
  sp::Event<> completed;
};
sp::PerEngine<CustomAdsManagerState> customAdsManagerState;
}  // namespace

void CustomAdsManager::ShowBannerAd() {
  ads().show(sp::AdPlacement::Banner);
}

void CustomAdsManager::ShowStaticInterstitial() {
  ads().show(sp::AdPlacement::VideoInterstitial);
}

void CustomAdsManager::ShowCPAd() {
  ads().show(sp::AdPlacement::CrossPromoInterstitial);
}

void CustomAdsManager::ShowGPEndAd() {
  ads().show(sp::AdPlacement::VideoInterstitial);
}

bool CustomAdsManager::isRewardedVideoLoaded() {
  return ads().isRewardedVideoReady();
}

sp::Event<>& CustomAdsManager::rewardedVideoCompleted() {
  return customAdsManagerState->completed;
}

void CustomAdsManager::ShowRewardedVideo() {
  sp::Engine* e = sp::Engine::current();
  // The id is kept beside the pointer because a later engine could be created at the same address.
  // With no current engine at the time of the request, the answer is dropped.
  std::uint64_t id = e ? e->id() : 0;
  ads().showRewardedVideo([e, id] {
    // A backend may answer from its own thread; the listeners run on the main thread.
    if (!e || sp::Engine::current() != e || e->id() != id) return;
    e->mainThreadQueue().post([] { rewardedVideoCompleted().raise(); });
  });
}

void CustomAdsManager::GPEndAd() {
  callLater("ShowAdAfterDelay", 1.f, &CustomAdsManager::ShowAdAfterDelay);
}

void CustomAdsManager::ShowMidScene1Ad() {
  sp::log::info("ShowMidScene1Ad");
}

void CustomAdsManager::ShowMidScene3Ad() {
  sp::log::info("ShowMidScene3Ad");
}
