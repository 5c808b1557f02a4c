#pragma once
// A button that plays its own click sound after its listeners.
#include "platform/audio/audio_clip.h"
#include "platform/ui/button.h"

class YelkButtonExt : public sp::Button {
  SP_COMPONENT(YelkButtonExt)
 public:
  sp::ClipRef btnSound;

  bool click() override;

 private:
  // Through the global sound manager; silent when there is none.
  void playClickSound();
};
