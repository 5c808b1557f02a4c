#pragma once
// The level camera: the lowest-depth camera, so it draws only while no form's rig is on (an
// animated transformation). It trails whichever form is showing: the transformation robot
// while it plays, else the player managers' current form.
#include "platform/core/engine.h"

namespace scenes::gameplay {

class FormWatchCamera : public sp::Component {
  SP_COMPONENT(FormWatchCamera)
 public:
  float distance = 9.f;
  float height = 4.f;
  float followSharpness = 5.f;
  sp::Transform* watched() const;
  void onPostUpdate() override;

 private:
  bool placed_ = false;
};

}  // namespace scenes::gameplay
