#pragma once
// Gives the button on the same object the standard click sound.
#include "platform/core/engine.h"

class PlayButtonClickSound : public sp::Component {
  SP_COMPONENT(PlayButtonClickSound)
 public:
  void onStart() override;
};
