#pragma once
// Health and death of robots, mechs and dragons. A mech's creature keeps the authoritative
// health; a dragon's own health counts; anything else dies on its first hit. The death runs
// once: the cut body stays in the world, EnemyDeadEvent carries the score, and the enemy goes
// 0.5 s later.
#include "combat/enemies/enemy_type.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace sp {
class CreatureAI;
}

enum class RRAI_Type : std::int32_t { CREATURE = 0, HUMANOID = 1 };

class CutMeshOnDeath : public sp::Component, public IDamageable {
  SP_COMPONENT(CutMeshOnDeath)
 public:
  static constexpr float kDestroyDelay = 0.5f;

  // (scoreToAdd, eType), raised once per death.
  static sp::Event<int, EnemyType>& EnemyDeadEvent();

  EnemyType enemyType = EnemyType::ROBOT;
  bool isMech = false;
  bool isDragon = false;
  float currentHealth = 150.f;
  sp::Ref<sp::Image> healthFillImage{"healthFillImage"};
  sp::Ref<sp::SceneObject> objectToCut{"objectToCut"};
  sp::Ref<sp::SceneObject> objectToDisable{"objectToDisable"};
  RRAI_Type rrAIType = RRAI_Type::CREATURE;
  bool meshCutted = false;
  sp::Vec3 particlesOffset{0.f};
  // The enemy's own health decides (a legacy soldier loses its own damage value per hit): hits
  // here only move the health bar, and the enemy calls `ownerDied` when it dies.
  bool ownerDecides = false;
  // What the death is worth; 0 for the rule by kind (300, a mech 500).
  int points = 0;

  void TakeDamage(float damageAmount) override;
  // The death, when `ownerDecides`: once, as any other.
  void ownerDied() { death(); }
  float startingHealthValue() const { return startingHealth; }

  void onCreate() override;
  void onStart() override;

 private:
  void updateHealthBar(float damageAmount);
  void death();
  int score() const;

  sp::Ref<sp::CreatureAI> m_CreatureAI{"m_CreatureAI"};
  float startingHealth = 150.f;
  bool started_ = false;
  bool warnedNoCreature_ = false;
};
