#pragma once
// Small timers for effects and debris, and the settings holder of a random push.
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

// Deactivates its object `delayTime` game seconds after each enable.
class DisableAfterTime : public sp::Component {
  SP_COMPONENT(DisableAfterTime)
 public:
  float delayTime = 1.f;
  void onEnabled() override;
  void DisableObject() { object().setActive(false); }
};

// Destroys its object `lifeTime` game seconds after start.
class DestroyByTimeExtended : public sp::Component {
  SP_COMPONENT(DestroyByTimeExtended)
 public:
  float lifeTime = 1.f;
  void onStart() override { engine().destroy(object(), lifeTime); }
};

// Plays its sound once `waitTime` seconds of real time after each enable, so pausing the game
// does not hold it back.
class PlayDelayedSoundOnEnable : public sp::Component {
  SP_COMPONENT(PlayDelayedSoundOnEnable)
 public:
  float waitTime = 0.3f;
  void onEnabled() override;

 private:
  sp::Routine playLater();
  sp::Ref<sp::AudioSource> audio_{"audio"};
};

// Settings only.
class AddRandomForceToRigidBodyOnEnable : public sp::Component {
  SP_COMPONENT(AddRandomForceToRigidBodyOnEnable)
 public:
  sp::Vec3 forceAxis{0.f};
  float forceMultiplier = 10.f;
  sp::ForceMode forceMode = sp::ForceMode::Impulse;

 private:
  sp::Ref<sp::Rigidbody> rb_{"rb"};
};
