/*
 * Holds the advertising settings of each engine and fills them from the engine's settings on first
 * access. The readers and the consent setter go through values(), so the ids are loaded before
 * anything is returned or changed.
 */
#include "services/mediation_settings.h"

#include "platform/core/engine.h"
#include "platform/services/service_hub.h"

namespace {
struct MediationSettingsState {
  bool loaded = false;
  MediationSettings::Values values;
};
sp::PerEngine<MediationSettingsState> mediationSettingsState;
}  // namespace

MediationSettings::Values& MediationSettings::values() {
  MediationSettingsState& s = mediationSettingsState.get();
  if (!s.loaded) {
    s.loaded = true;
    const auto& set = sp::engine().settings();
    s.values.applicationId = set.getString("ads.applicationId");
    s.values.smartBannerAdID = set.getString("ads.smartBannerAdID");
    s.values.rectangleAdUnitId = set.getString("ads.rectangleAdUnitId");
    s.values.rewardedAdUnitId = set.getString("ads.rewardedAdUnitId");
    s.values.videoInterstial = set.getString("ads.videoInterstial");
    s.values.cpInterstial = set.getString("ads.cpInterstial");
    s.values.testDeviceID = "";
    s.values.userConsent = false;
  }
  return s.values;
}

const MediationSettings::Values& MediationSettings::get() {
  return values();
}

void MediationSettings::setUserConsent(bool consent) {
  // The load inside values() resets userConsent to false, so it has to happen before the new flag
  // is written, as it does here.
  values().userConsent = consent;
  sp::ServiceHub::get().advertising().setUserConsent(consent);
}
