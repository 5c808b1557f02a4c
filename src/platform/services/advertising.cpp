#include "platform/services/advertising.h"

#include "platform/core/engine.h"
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
  // Reached only by a value outside the enum.
  return "advertisement";
}

namespace {
// Without a running engine the frame reads as 0, and the clock below as 0.0, so requests can still
// be recorded.
long currentFrame() {
  Engine* e = Engine::current();
  return e ? static_cast<long>(e->time().frameCount()) : 0;
}
double currentRealTime() {
  Engine* e = Engine::current();
  return e ? e->time().realtimeSinceStartup() : 0.0;
}
}  // namespace

void NoAdvertising::record(AdPlacement placement) {
  requests_.push_back({adPlacementName(placement), currentFrame()});
}

void NoAdvertising::show(AdPlacement placement) {
  record(placement);
  log::debug("Advertising: no network, ", adPlacementName(placement), " not shown");
}

// The callback is dropped and never runs, so no reward can be earned here.
void NoAdvertising::showRewardedVideo(std::function<void()>) {
  record(AdPlacement::RewardedVideo);
  log::debug("Advertising: no network, rewarded video not shown");
}

nlohmann::json NoAdvertising::dump() const {
  nlohmann::json requests = nlohmann::json::array(), completions = nlohmann::json::array();
  nlohmann::json byKind = nlohmann::json::object();
  for (const auto& r : requests_) {
    requests.push_back({{"kind", r.kind}, {"frame", r.frame}});
    // A kind not yet seen starts from 0, so three banner requests end as "banner": 3.
    byKind[r.kind] = byKind.value(r.kind, 0) + 1;
  }
  for (const auto& c : completions_)
    completions.push_back({{"requestFrame", c.requestFrame}, {"frame", c.frame}});
  return {{"backend", backendName()},
          {"userConsent", consent_},
          {"rewardedVideoReady", isRewardedVideoReady()},
          {"requests", requests},
          {"requestsByKind", byKind},
          {"completions", completions}};
}

void StandInAdvertising::show(AdPlacement placement) {
  record(placement);
  log::info("Advertising stand-in: ", adPlacementName(placement), " shown");
}

void StandInAdvertising::showRewardedVideo(std::function<void()> watched) {
  record(AdPlacement::RewardedVideo);
  log::info("Advertising stand-in: rewarded video playing");
  // The start time is the moment of the request. Several videos may run side by side, each with
  // its own callback.
  playing_.push_back({currentFrame(), currentRealTime(), std::move(watched)});
}

void StandInAdvertising::update(double realTime) {
  // Taken out first: a completion may ask for the next video.
  std::vector<Playing> done;
  // A video started at 5.0 stays at 5.9 and is done at 6.0; the small tolerance keeps rounding
  // from delaying it by a frame. An entry is moved from only when it is also erased.
  std::erase_if(playing_, [&](Playing& p) {
    if (realTime + 1e-9 < p.started + kVideoSeconds) return false;
    done.push_back(std::move(p));
    return true;
  });
  for (auto& p : done) {
    // Logged before the callback, so a callback that reads the completions finds its own.
    completions_.push_back({p.requestFrame, currentFrame()});
    log::info("Advertising stand-in: rewarded video watched to the end");
    if (p.watched) p.watched();
  }
}

}  // namespace sp
