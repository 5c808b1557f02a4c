#pragma once
// Escape (the window's back key, the pad's Start) pauses a running level and resumes a paused
// one, as the HUD's pause button and the pause screen's resume button do.
#include "platform/core/engine.h"

class PauseKey : public sp::Component {
  SP_COMPONENT(PauseKey)
 public:
  void onUpdate() override;
};
