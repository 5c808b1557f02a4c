#include "city/people/npc.h"

#include "foundation/message_names.h"

#include <cmath>

#include "city/city_links.h"

NPC::NPC() {
  // The creature package hears no messages itself: hits by name reach it through here.
  onMessage(msg::TakeDamage, &NPC::relayDamage);
  onMessage(msg::TakeDamageAmount, &NPC::relayDamageF);
}

void NPC::onStart() {
  creatureAI_ = getComponent<sp::CreatureAI>();
  if (!creatureAI_) {
    sp::log::warn(toString(), ": no creature AI; it stays passive");
    return;
  }
  creatureAI_->waitBetweenAttacks = waitBeforeNextAttack;
  creatureAI_->onDamaged.add(this, &NPC::onDamaged);
}

void NPC::onDestroy() {
  if (creatureAI_) creatureAI_->onDamaged.removeAll(this);
}

void NPC::relayDamage(int amount) {
  if (creatureAI_) creatureAI_->applyDamage(amount, city::currentPlayer());
}

void NPC::relayDamageF(float amount) {
  relayDamage(static_cast<int>(std::lround(amount)));
}

void NPC::onDamaged(int, sp::Transform*) {
  // Nothing else names the target: the player's current form is the one to attack.
  player_ = city::currentPlayer();
  switch (attackType) {
    case ATTACKTYPE::NONE:
      if (!fleed_) {
        fleed_ = true;
        applyFlee();
      }
      break;
    case ATTACKTYPE::SHOOT:
      if (!isShooting_) {
        isShooting_ = true;
        applyAggressive();
      }
      break;
    case ATTACKTYPE::MELEE:
      if (!isAttacking_) {
        isAttacking_ = true;
        applyAggressive();
      }
      break;
  }
}

void NPC::SetAIToAggresive() {
  applyAggressive();
}

void NPC::SetAIToFlee() {
  if (fleed_) return;
  fleed_ = true;
  applyFlee();
}

void NPC::applyAggressive() {
  if (!creatureAI_) return;
  sp::CreatureAI& ai = *creatureAI_;
  ai.behaviour = sp::CreatureBehaviour::Aggressive;
  ai.wanderType = sp::WanderType::Destination;
  ai.confidence = sp::Confidence::Brave;
  ai.currentTarget = player_.get();
  ++switches_;
}

void NPC::applyFlee() {
  if (!creatureAI_) return;
  sp::CreatureAI& ai = *creatureAI_;
  ai.confidence = sp::Confidence::Coward;
  ai.behaviour = sp::CreatureBehaviour::Cautious;
  ai.wanderAnimation = sp::WanderAnimation::Run;
  ++switches_;
}
