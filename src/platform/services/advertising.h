#pragma once
// The advertising service behind the game's advertising facade. The default backend has no
// advertising network: it shows nothing and never has a rewarded video ready.
#include <functional>
#include <string>

namespace sp {

enum class AdPlacement {
  Banner,
  RectangleBanner,
  VideoInterstitial,
  CrossPromoInterstitial,
  RewardedVideo,
  AppOpen
};
const char* adPlacementName(AdPlacement p);

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  virtual void setUserConsent(bool personalised) = 0;
  virtual void show(AdPlacement placement) = 0;
  virtual void hide(AdPlacement placement) = 0;
  virtual bool isRewardedVideoReady() const = 0;
  // `watched` runs once a rewarded video was watched to the end.
  virtual void showRewardedVideo(std::function<void()> watched) = 0;
};

class NoAdvertising : public AdvertisingService {
 public:
  void setUserConsent(bool personalised) override { consent_ = personalised; }
  bool userConsent() const { return consent_; }
  void show(AdPlacement placement) override;
  void hide(AdPlacement placement) override {}
  bool isRewardedVideoReady() const override { return false; }
  void showRewardedVideo(std::function<void()> watched) override;
  int requests() const { return requests_; }

 private:
  bool consent_ = false;
  int requests_ = 0;
};

}  // namespace sp
