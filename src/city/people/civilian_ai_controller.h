#pragma once
// A civilian's reactions to the player: surrender when the robot's baton or a melee swing reaches
// them, death when damage runs their health out.
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

class CivilianAiController : public sp::Component {
  SP_COMPONENT(CivilianAiController)
 public:
  CivilianAiController();

  int health = 100;
  int currentHealth = 100;
  // Set 7 s after a surrender or death; nothing reads it.
  bool isSurrended = false;
  sp::Ref<sp::AudioSource> aud{"aud"};
  // Not used: the clips come from the sound manager.
  sp::ClipRef death;
  sp::ClipRef surreneder;

  void TakeDamage(int damage);
  void Surrendered() { isSurrended = true; }

  bool hasSurrenderedOrDied() const { return su_; }
  bool isDead() const { return dead_; }

  void onStart() override;
  void onTriggerBegin(sp::Collider& other) override;
  void onCollisionBegin(const sp::Collision& c) override;

 private:
  void die();
  void surrender(bool laterFlag);
  void playClip(const sp::ClipRef& clip);

  sp::Ref<sp::Animator> anim_{"anim"};
  bool su_ = false;
  bool dead_ = false;
};
