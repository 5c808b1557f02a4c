#pragma once
// A health slider on a form: the bike's health or the robot character's, out of 100.
#include "platform/core/engine.h"

namespace sp {
class Slider;
}

class SetSliderValueBasedOnHealth : public sp::Component {
  SP_COMPONENT(SetSliderValueBasedOnHealth)
 public:
  bool isRobot = false;
  bool isBike = false;
  sp::Ref<sp::Slider> healthSlider{"healthSlider"};
  void onStart() override;
  void onUpdate() override;
};
