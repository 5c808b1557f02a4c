#pragma once
// The garage menu's sound: its background loop and its voice lines.
#include "foundation/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

class GlobalSoundManager : public Singleton<GlobalSoundManager> {
  SP_COMPONENT(GlobalSoundManager)
 public:
  sp::Ref<sp::AudioSource> audioSource{"audioSource"};
  sp::Ref<sp::AudioSource> effectAudioSource{"effectAudioSource"};

  sp::ClipRef bgSound;
  sp::ClipRef welcome;
  sp::ClipRef selectACar;
  sp::ClipRef selectARobot;
  sp::ClipRef carSelected;
  sp::ClipRef robotSelected;
  sp::ClipRef shortSiren;
  sp::ClipRef cashSound;
  sp::ClipRef shortRobot;

  void playBgSound();
  void stopBGSound();
  void playThisEffect(const sp::ClipRef& clipToPlay);
  // Called on every coin change; deliberately silent.
  void playCashSound() {}

  // The player's music volume on the background loop, the effects volume on the voice lines.
  void applySettings();

  void onStart() override;

 protected:
  void OnApplicationQuitCallback() override {}
  void OnEnableCallback() override {}

 private:
  float baseMusic_ = 1.f;
  float baseEffects_ = 1.f;
};
