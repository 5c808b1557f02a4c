#pragma once
// On a camera: announces the camera whenever it is enabled.
#include "platform/core/engine.h"

class ActiveCamera : public sp::Component {
  SP_COMPONENT(ActiveCamera)
 public:
  static sp::Event<sp::Transform*>& activeCameraEvent();
  void onEnabled() override { activeCameraEvent().raise(&transform()); }
};
