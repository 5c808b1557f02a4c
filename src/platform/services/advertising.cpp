#include "platform/services/advertising.h"

#include "platform/core/log.h"

namespace sp {

const char* adPlacementName(AdPlacement p) {
  switch (p) {
    case AdPlacement::Banner:
      return "banner";
    case AdPlacement::RectangleBanner:
      return "rectangle banner";
    case AdPlacement::VideoInterstitial:
      return "video interstitial";
    case AdPlacement::CrossPromoInterstitial:
      return "cross-promotion interstitial";
    case AdPlacement::RewardedVideo:
      return "rewarded video";
    case AdPlacement::AppOpen:
      return "app-open advertisement";
  }
  return "advertisement";
}

void NoAdvertising::show(AdPlacement placement) {
  ++requests_;
  log::debug("Advertising: no network, ", adPlacementName(placement), " not shown");
}

void NoAdvertising::showRewardedVideo(std::function<void()>) {
  ++requests_;
  log::debug("Advertising: no network, rewarded video not shown");
}

}  // namespace sp
