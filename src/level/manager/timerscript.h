#pragma once
// The interstitial countdown: runs its actions once when it reaches zero. The level manager
// stops it on pause, fail and win and starts it again on resume.
#include "platform/core/engine.h"

class timerscript : public sp::Component {
  SP_COMPONENT(timerscript)
 public:
  static timerscript* instance();

  sp::ActionList<> onComplete;
  float timeleft = 60.f;
  bool timeOn = false;
  bool shown() const { return shown_; }

  void changeTime(bool val) { timeOn = val; }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  bool shown_ = false;
};
