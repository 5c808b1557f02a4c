#include "combat/enemies/random_ai_rai.h"

#include "foundation/message_names.h"

#include "platform/anim/clip_player.h"
#include "platform/physics/physics.h"

RandomAIRAI::RandomAIRAI() {
  onMessage(msg::ApplyDamage, &RandomAIRAI::ApplyDamage);
}

void RandomAIRAI::onStart() {
  positi = transform().position();
}

void RandomAIRAI::ApplyDamage(int val) {
  health -= static_cast<float>(val);
  if (health <= 0.f && !isCallPending("Des")) callLater("Des", 5.f, &RandomAIRAI::Des);
}

void RandomAIRAI::Des() {
  engine().destroy(object());
}

void RandomAIRAI::Reset() {
  if (auto* clips = object().getComponent<sp::ClipPlayer>()) clips->setEnabled(true);
  if (auto* body = object().getComponent<sp::Rigidbody>()) body->setUseGravity(false);
  transform().setRotation(sp::math::identity());
}
