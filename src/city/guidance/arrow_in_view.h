#pragma once
// Keeps a guidance arrow that rides over the player where the view shows it below the band at
// the screen's top (the title bar and the HUD's first row): lowered toward the roof while the
// camera looks from low behind, back up to its height when there is room.
#include "platform/core/engine.h"

class ArrowInView : public sp::Component {
  SP_COMPONENT(ArrowInView)
 public:
  float height = 3.4f;    // over the form when the view has room (metres)
  float lowest = 1.6f;    // never lower
  float topBand = 0.16f;  // share of the screen's height kept clear from the top

  void onPostUpdate() override;
};
