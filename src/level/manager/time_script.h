#pragma once
// The level countdown: fails the level with timeUp when it runs out. It counts in its frame
// hook, so it stops whenever its panel (the playing HUD) is hidden.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class TimeScript : public sp::Component {
  SP_COMPONENT(TimeScript)
 public:
  static TimeScript* instance();
  // "M:S", whole minutes and whole seconds, no leading zero (65.5 → "1:5").
  static std::string display(float seconds);

  sp::Ref<sp::Text> timerText{"timerText"};
  float startTime = 300.f;
  float time = 0.f;
  bool timeUp() const { return timeUp_; }

  void ResetTime(float t);
  // time, display and timeUp for the state dump.
  nlohmann::json dump() const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  bool timeUp_ = false;
};
