#pragma once
// The advertising settings: unit ids (settings "ads.*") and the player's consent flag.
#include <string>

class MediationSettings {
 public:
  struct Values {
    std::string applicationId;
    std::string smartBannerAdID;
    std::string rectangleAdUnitId;
    std::string rewardedAdUnitId;
    std::string videoInterstial;
    std::string cpInterstial;
    std::string testDeviceID;
    bool userConsent = false;
  };
  // Read from the settings when first used in this engine.
  static const Values& get();
  static bool userConsent() { return get().userConsent; }
  // Also tells the advertising service.
  static void setUserConsent(bool consent);

 private:
  static Values& values();
};
