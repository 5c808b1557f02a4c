#include "city/people/civilian_ai_controller.h"

#include "foundation/message_names.h"

#include "audio/sound_manager.h"
#include "platform/packages/character.h"
#include "platform/physics/physics.h"

CivilianAiController::CivilianAiController() {
  onMessage(msg::TakeDamage, &CivilianAiController::TakeDamage);
}

void CivilianAiController::onStart() {
  anim_ = object().getComponentInChildren<sp::Animator>(true);
  if (!aud) aud = getComponent<sp::AudioSource>();
  currentHealth = health;
}

void CivilianAiController::TakeDamage(int damage) {
  if (currentHealth > 0) {
    currentHealth -= damage;
    if (currentHealth > 0) return;
  }
  die();
}

void CivilianAiController::die() {
  if (anim_) anim_->setTrigger("isDead");
  su_ = true;
  dead_ = true;
  if (SoundManager* s = SoundManager::Instance()) playClip(s->civilianDeath);
  callLater("Surrendered", 7.f, &CivilianAiController::Surrendered);
}

void CivilianAiController::surrender(bool laterFlag) {
  if (anim_) anim_->setBool("isSur", true);
  su_ = true;
  if (SoundManager* s = SoundManager::Instance()) playClip(s->surrender);
  if (laterFlag) callLater("Surrendered", 7.f, &CivilianAiController::Surrendered);
}

void CivilianAiController::playClip(const sp::ClipRef& clip) {
  if (aud && clip) aud->playOneShot(clip);
}

void CivilianAiController::onTriggerBegin(sp::Collider& other) {
  if (su_ || !other.object().getComponent<sp::MeleeHitBox>()) return;
  surrender(true);
}

void CivilianAiController::onCollisionBegin(const sp::Collision& c) {
  if (su_ || !c.object || !c.object->compareTag("Danda")) return;
  surrender(false);
}
