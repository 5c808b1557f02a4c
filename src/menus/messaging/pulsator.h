#pragma once
// A pulsing scale that draws the eye: to 1.2 and back every second while enabled.
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

class Pulsator : public sp::Component {
  SP_COMPONENT(Pulsator)
 public:
  sp::Ref<sp::Transform> myTransfrom{"myTransfrom"};
  sp::Tween myTween;

  // Stops where the pulse stands.
  void stopPulsing();
  // The same back-and-forth pulse to `scale`, with a half-period of f seconds.
  void pulseScale(float scale, float pulsingFrequency);

  void onEnabled() override;
};
