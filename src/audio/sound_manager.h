#pragma once
// The main sound manager: city and menu background, mission background, one-shot effects and
// the dedicated pickup, enemy-death and level-complete sources. Lives from the first scene on.
#include <vector>

#include "foundation/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

class SoundManager : public Singleton<SoundManager> {
  SP_COMPONENT(SoundManager)
 public:
  sp::Ref<sp::AudioSource> bgAmbientCity{"bgAmbientCity"};
  sp::Ref<sp::AudioSource> bgMission{"bgMission"};
  sp::Ref<sp::AudioSource> effects{"effects"};
  sp::Ref<sp::AudioSource> pickupTriggerSound{"pickupTriggerSound"};
  sp::Ref<sp::AudioSource> enemyDeathSource{"enemyDeathSource"};
  sp::Ref<sp::AudioSource> levelCompleteSource{"levelCompleteSource"};

  sp::ClipRef citybg;
  sp::ClipRef mmSound;
  sp::ClipRef buttonSound;
  sp::ClipRef onComplete;
  sp::ClipRef civilianDeath;
  sp::ClipRef surrender;
  sp::ClipRef robotSound;
  sp::ClipRef engineSound;
  sp::ClipRef chaseChase;
  sp::ClipRef enemyShooting;
  sp::ClipRef jumpSound;
  sp::ClipRef powerUp;
  sp::ClipRef missionStart;
  std::vector<sp::ClipRef> arrayEffectObjectiveStart;
  std::vector<sp::ClipRef> voiceOvers;
  std::vector<sp::ClipRef> maleDeathSounds;
  std::vector<sp::ClipRef> femaleDeathSounds;

  // The game's feedback clips, each on `effects`: the player's guns, the heavy launch, a
  // transformation, a hit on the player, the fail.
  sp::ClipRef playerGunShot;
  sp::ClipRef fireballLaunch;
  sp::ClipRef transformSound;
  sp::ClipRef playerHurt;
  sp::ClipRef levelFailSound;

  float radioVolume = 0.8f;
  float musicVolume = 0.3f;

  // The player's music and effects volumes and mute over the designer's volumes.
  void applySettings();

  void CityBgSound(const sp::ClipRef& clip, bool isRadioSound);
  void PlayGPBGM();
  void PlayCarMusic(const sp::ClipRef& clip);
  void MisssionBgSound(const sp::ClipRef& clip);
  void EffectsSounds(const sp::ClipRef& clip);
  void StopObjectiveSound();
  void PlayPickupTrigger();
  void PlayEnemyDeath();
  void PlayLevelCompleteSound();
  void playMaleDeathSound();
  void playFemaleDeathSound();
  void PauseAll();
  void ResumeAll();
  void playVoiceOver();

  // Feedback one-shots. The guns and the hits come many a second: at most one gun clip per
  // kGunSoundGap and one hit clip per kHurtSoundGap of game time, so a burst stays a rattle.
  static constexpr double kGunSoundGap = 0.07;
  static constexpr double kHurtSoundGap = 0.25;
  void PlayPlayerGun();
  void PlayFireballLaunch();
  void PlayTransformation();
  void PlayPlayerHurt();
  void PlayLevelFail();

  void onStart() override;

 protected:
  void OnApplicationQuitCallback() override {}
  void OnEnableCallback() override {}

 private:
  void playRandomCry(const std::vector<sp::ClipRef>& cries);
  std::vector<std::pair<sp::Ref<sp::AudioSource>, float>> baseVolumes_;
  bool playingRadio_ = false;
  double lastGun_ = -1e9;
  double lastHurt_ = -1e9;
};
