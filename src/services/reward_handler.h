#pragma once
// The garage's unlock-by-video buttons and their labels; the item selector writes the labels
// ("watched/required Unlock") and hides the buttons once an item is unlocked.
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class Reward_Handler : public sp::Component {
  SP_COMPONENT(Reward_Handler)
 public:
  // Set at the handler's first frame.
  static Reward_Handler* instance();

  sp::Ref<sp::Button> RobotAdButton{"RobotAdButton"};
  sp::Ref<sp::Text> RobotAdText{"RobotAdText"};
  sp::Ref<sp::Button> CarAdButton{"CarAdButton"};
  sp::Ref<sp::Text> CarAdText{"CarAdText"};

  void onStart() override;
};
