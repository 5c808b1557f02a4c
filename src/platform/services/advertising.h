#pragma once
// The advertising service behind the game's advertising facade. The default backend has no
// advertising network: it shows nothing and never has a rewarded video ready. The stand-in
// (setting "ads.backend" = "stand-in", for tests and scripts only) has every format ready and
// reports each rewarded video watched one second of real time after it was asked for.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  // Called at every frame start with the real time since launch.
  virtual void update(double realTime) {}
  // The "ads" section of the state dump.
  virtual nlohmann::json dump() const { return nlohmann::json::object(); }
};

// Records every request (kind and frame) and shows nothing.
class NoAdvertising : public AdvertisingService {
 public:
  struct Request {
    std::string kind;  // adPlacementName
    long frame;
  };
  struct Completion {
    long requestFrame;
    long frame;
  };
  void setUserConsent(bool personalised) override { consent_ = personalised; }
  bool userConsent() const { return consent_; }
  void show(AdPlacement placement) override;
  void hide(AdPlacement placement) override {}
  bool isRewardedVideoReady() const override { return false; }
  void showRewardedVideo(std::function<void()> watched) override;
  int requests() const { return static_cast<int>(requests_.size()); }
  const std::vector<Request>& requestLog() const { return requests_; }
  const std::vector<Completion>& completions() const { return completions_; }
  nlohmann::json dump() const override;

 protected:
  virtual const char* backendName() const { return "none"; }
  void record(AdPlacement placement);
  std::vector<Request> requests_;
  std::vector<Completion> completions_;

 private:
  bool consent_ = false;
};

class StandInAdvertising : public NoAdvertising {
 public:
  static constexpr double kVideoSeconds = 1.0;
  void show(AdPlacement placement) override;
  bool isRewardedVideoReady() const override { return true; }
  void showRewardedVideo(std::function<void()> watched) override;
  void update(double realTime) override;

 protected:
  const char* backendName() const override { return "stand-in"; }

 private:
  struct Playing {
    long requestFrame;
    double started;  // real time; < 0 until the next update sees it
    std::function<void()> watched;
  };
  std::vector<Playing> playing_;
};

}  // namespace sp
