#include "city/scenery/effect_timers.h"

void DisableAfterTime::onEnabled() {
  callLater("DisableObject", delayTime, &DisableAfterTime::DisableObject);
}

void PlayDelayedSoundOnEnable::onEnabled() {
  if (!audio_) audio_ = getComponent<sp::AudioSource>();
  startRoutine(playLater());
}

sp::Routine PlayDelayedSoundOnEnable::playLater() {
  // Counted frame by frame on unscaled time.
  double waited = 0.0;
  while (waited < waitTime) {
    co_await sp::nextFrame();
    waited += engine().time().unscaledDeltaTime();
  }
  if (audio_) audio_->play();
}
