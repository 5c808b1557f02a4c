#include "audio/global_sound_manager.h"

#include "audio/audio_settings.h"

void GlobalSoundManager::onStart() {
  if (audioSource) baseMusic_ = audioSource->volume();
  if (effectAudioSource) baseEffects_ = effectAudioSource->volume();
  applySettings();
  playBgSound();
}

void GlobalSoundManager::applySettings() {
  if (audioSource) audioSource->setVolume(baseMusic_ * audio_settings::musicFactor());
  if (effectAudioSource)
    effectAudioSource->setVolume(baseEffects_ * audio_settings::effectsFactor());
}

void GlobalSoundManager::playBgSound() {
  audioSource->setClip(bgSound);
  audioSource->play();
}

void GlobalSoundManager::stopBGSound() {
  audioSource->stop();
}

void GlobalSoundManager::playThisEffect(const sp::ClipRef& clipToPlay) {
  effectAudioSource->playOneShot(clipToPlay, 1.f);
}
