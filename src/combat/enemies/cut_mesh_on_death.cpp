#include "combat/enemies/cut_mesh_on_death.h"

#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "audio/sound_manager.h"
#include "combat/object_container.h"
#include "foundation/level_link.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/minimap.h"
#include "platform/physics/collider.h"

namespace {
sp::PerEngine<sp::Event<int, EnemyType>> deadEvent;
}

sp::Event<int, EnemyType>& CutMeshOnDeath::EnemyDeadEvent() {
  return deadEvent.get();
}

void CutMeshOnDeath::onCreate() {
  // Damage by message as well as by a direct call.
  onMessage(msg::TakeDamageAmount, &CutMeshOnDeath::TakeDamage);
}

void CutMeshOnDeath::onStart() {
  startingHealth = currentHealth;
  if (rrAIType == RRAI_Type::CREATURE) m_CreatureAI = getComponent<sp::CreatureAI>();
  started_ = true;
}

void CutMeshOnDeath::updateHealthBar(float damageAmount) {
  currentHealth -= damageAmount;
  if (auto* img = healthFillImage.get())
    img->setFillAmount(startingHealth > 0.f ? currentHealth / startingHealth : 0.f);
}

void CutMeshOnDeath::TakeDamage(float damageAmount) {
  if (meshCutted) return;
  if (!started_) onStart();
  if (ownerDecides) return;
  if (isMech) {
    sp::CreatureAI* creature = m_CreatureAI.get();
    if (!creature && !warnedNoCreature_) {
      warnedNoCreature_ = true;
      sp::log::warn("CutMeshOnDeath: ", object().name(),
                    " is a mech without a creature; its health counts as 0");
    }
    if (creature && creature->currentHealth >= 1) {
      updateHealthBar(damageAmount);
      sp::Transform* attacker = nullptr;
      attacker = currentPlayerForm();
      creature->applyDamage(static_cast<int>(damageAmount), attacker);
      if (creature->currentHealth > 0) return;
    }
  } else if (isDragon) {
    updateHealthBar(damageAmount);
    if (currentHealth > 0.f) return;
  }
  death();
}

int CutMeshOnDeath::score() const {
  if (points > 0) return points;
  switch (rrAIType) {
    case RRAI_Type::CREATURE:
      return 300;
    case RRAI_Type::HUMANOID:
      return isMech ? 500 : 300;
  }
  return 0;
}

void CutMeshOnDeath::death() {
  if (meshCutted) return;
  meshCutted = true;
  if (auto* creature = m_CreatureAI.get()) creature->setEnabled(false);
  if (auto* o = objectToDisable.get()) o->setActive(false);
  if (auto* o = objectToCut.get()) {
    o->setActive(true);
    o->setParent(nullptr, true);
  }
  if (auto* a = getComponent<sp::NavAgent>()) a->setEnabled(false);
  if (auto* b = getComponent<sp::BoxCollider>()) b->setEnabled(false);
  EnemyDeadEvent().raise(score(), enemyType);
  if (auto* s = SoundManager::Instance()) s->PlayEnemyDeath();
  if (LevelPort* l = level())
    if (const auto& fx = l->sharedTemplates().enemyDeathParticles)
      engine().instantiate(fx, transform().position() + particlesOffset, transform().rotation());
  if (auto* m = sp::MinimapMarker::of(object())) m->setHidden(true);
  engine().destroy(object(), kDestroyDelay);
}
