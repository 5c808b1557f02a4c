#pragma once
// Sits on the wings; the end of "OpenWings" calls "DisableAnimator", which switches the wings'
// animator off so the open pose stays.
#include "foundation/message_names.h"
#include "platform/core/engine.h"

class DisableAnimatorAfterWingsOpen : public sp::Component {
  SP_COMPONENT(DisableAnimatorAfterWingsOpen)
 public:
  DisableAnimatorAfterWingsOpen() {
    onMessage(msg::DisableAnimator, &DisableAnimatorAfterWingsOpen::DisableAnimator);
  }
  void DisableAnimator();
};
