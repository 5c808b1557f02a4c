#pragma once
// The advertising facade. Every request goes through here to the advertising service; with
// the default service nothing is shown and no rewarded video is ever ready.
#include "platform/core/engine.h"

class CustomAdsManager : public sp::Component {
  SP_COMPONENT(CustomAdsManager)
 public:
  static void ShowBannerAd();
  static void ShowStaticInterstitial();
  static void ShowCPAd();
  static void ShowGPEndAd();
  static bool isRewardedVideoLoaded();
  static void ShowRewardedVideo();

  // Raised on the main thread when the service reports a rewarded video watched to the end;
  // each rewarded-video listener checks "RewardNo" for its own code.
  static sp::Event<>& rewardedVideoCompleted();

  void GPEndAd();
  void ShowAdAfterDelay() {}
  void ShowMidScene1Ad();
  void ShowMidScene3Ad();
};

// Components that mark where the advertising layer, the app-open advertisement and the banner
// toggles belong in a scene.
class AdsPlugin : public sp::Component {
  SP_COMPONENT(AdsPlugin)
};
class FilesAdsManager : public sp::Component {
  SP_COMPONENT(FilesAdsManager)
};
class AppOpen : public sp::Component {
  SP_COMPONENT(AppOpen)
};
class ShowHideBanner : public sp::Component {
  SP_COMPONENT(ShowHideBanner)
};
class ShowHideBannerRectangle : public sp::Component {
  SP_COMPONENT(ShowHideBannerRectangle)
};
