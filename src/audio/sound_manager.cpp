#include "audio/sound_manager.h"

#include "audio/audio_settings.h"

void SoundManager::onStart() {
  bgAmbientCity->setLoop(true);
  bgMission->setLoop(true);
  // The designer's volumes, which the player's settings scale.
  for (auto* s :
       {&bgMission, &effects, &pickupTriggerSound, &enemyDeathSource, &levelCompleteSource})
    if (*s) baseVolumes_.push_back({*s, (*s)->volume()});
  applySettings();
}

void SoundManager::applySettings() {
  const float music = audio_settings::musicFactor();
  const float fx = audio_settings::effectsFactor();
  if (bgAmbientCity) bgAmbientCity->setVolume((playingRadio_ ? radioVolume : musicVolume) * music);
  for (auto& [source, base] : baseVolumes_)
    if (source) source->setVolume(base * (source == bgMission ? music : fx));
}

void SoundManager::CityBgSound(const sp::ClipRef& clip, bool isRadioSound) {
  playingRadio_ = isRadioSound;
  bgAmbientCity->setVolume((isRadioSound ? radioVolume : musicVolume) *
                           audio_settings::musicFactor());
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

void SoundManager::PlayPlayerGun() {
  double now = engine().time().time();
  if (now - lastGun_ < kGunSoundGap) return;
  lastGun_ = now;
  effects->playOneShot(playerGunShot, 0.6f);
}

void SoundManager::PlayFireballLaunch() {
  effects->playOneShot(fireballLaunch);
}

void SoundManager::PlayTransformation() {
  effects->playOneShot(transformSound);
}

void SoundManager::PlayPlayerHurt() {
  double now = engine().time().time();
  if (now - lastHurt_ < kHurtSoundGap) return;
  lastHurt_ = now;
  effects->playOneShot(playerHurt);
}

void SoundManager::PlayLevelFail() {
  effects->playOneShot(levelFailSound);
}
