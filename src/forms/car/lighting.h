#pragma once
// A scripted light: an optional flash at start, and an intensity that pulses between
// `minLight` and `maxLight` while `flashingFlg` is set or else fades out, with timed switches
// (reverse, keep on, stop pulsing).
#include "platform/core/engine.h"

namespace sp {
class Light;
}

class Lighting : public sp::Component {
  SP_COMPONENT(Lighting)
 public:
  float lighting = 1.f;
  sp::Ref<sp::Light> lightPower{"lightPower"};
  bool flashFlg = false;
  float flashTimer = 0.3f;
  float revOnTime = 0.f;
  float keepOnTime = 0.f;
  float keepTime = 0.f;
  bool flashingFlg = false;
  float minLight = 0.f;
  float maxLight = 1.f;
  float flashingOff = 0.f;
  float flashingOffPower = 0.f;
  float flashingOffIntensity = 1.f;

  bool lightKeepFlg() const { return lightKeepFlg_; }

  void onStart() override;
  void onUpdate() override;

 private:
  sp::Routine flash();
  sp::Routine reverse();
  sp::Routine keepOn();
  sp::Routine stopFlashing();
  bool lightKeepFlg_ = false;
  bool lightOffFlg_ = false;
};
