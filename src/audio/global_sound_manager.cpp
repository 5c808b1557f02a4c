#include "audio/global_sound_manager.h"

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
