#include "audio/sound_manager.h"

void SoundManager::onStart() {
  bgAmbientCity->setLoop(true);
  bgMission->setLoop(true);
}

void SoundManager::CityBgSound(const sp::ClipRef& clip, bool isRadioSound) {
  bgAmbientCity->setVolume(isRadioSound ? radioVolume : musicVolume);
  bgAmbientCity->setClip(clip);
  bgAmbientCity->play();
}

void SoundManager::PlayGPBGM() {
  CityBgSound(citybg, false);
}

void SoundManager::PlayCarMusic(const sp::ClipRef& clip) {
  effects->playOneShot(buttonSound);
  CityBgSound(clip, true);
}

void SoundManager::MisssionBgSound(const sp::ClipRef& clip) {
  // No clip keeps the mission background that plays now.
  if (!clip) return;
  bgMission->stop();
  bgMission->setClip(clip);
  bgMission->play();
}

void SoundManager::EffectsSounds(const sp::ClipRef& clip) {
  effects->playOneShot(clip);
}

void SoundManager::StopObjectiveSound() {
  effects->stop();
}

void SoundManager::PlayPickupTrigger() {
  pickupTriggerSound->play();
}

void SoundManager::PlayEnemyDeath() {
  enemyDeathSource->play();
}

void SoundManager::PlayLevelCompleteSound() {
  levelCompleteSource->play();
}

void SoundManager::playRandomCry(const std::vector<sp::ClipRef>& cries) {
  if (cries.empty()) return;
  int i = sp::random().range(0, static_cast<int>(cries.size()));
  effects->playOneShot(cries[static_cast<std::size_t>(i)]);
}

void SoundManager::playMaleDeathSound() {
  playRandomCry(maleDeathSounds);
}

void SoundManager::playFemaleDeathSound() {
  playRandomCry(femaleDeathSounds);
}

void SoundManager::PauseAll() {
  bgAmbientCity->pause();
  bgMission->pause();
  effects->pause();
}

void SoundManager::ResumeAll() {
  bgAmbientCity->play();
  bgMission->play();
  effects->play();
}

void SoundManager::playVoiceOver() {}
