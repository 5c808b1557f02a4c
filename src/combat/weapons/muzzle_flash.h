#pragma once
// A gun's muzzle flash: its flash object (made once with the gun) is shown for `seconds` of game
// time after each shot, turned about the barrel a little each time so a burst flickers.
#include "platform/core/engine.h"

class MuzzleFlash : public sp::Component {
  SP_COMPONENT(MuzzleFlash)
 public:
  sp::Ref<sp::SceneObject> flash{"flash"};
  float seconds = 0.05f;
  void fire();
  int flashes() const { return flashes_; }
  void onUpdate() override;

 private:
  float left_ = 0.f;
  int flashes_ = 0;
};
