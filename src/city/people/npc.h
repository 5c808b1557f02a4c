#pragma once
// Turns a creature-driven civilian or gangster hostile, or makes it flee, at its first damage.
#include "platform/packages/creature_ai.h"

class NPC : public sp::Component {
  SP_COMPONENT(NPC)
 public:
  enum class ATTACKTYPE { MELEE = 0, SHOOT = 1, NONE = 2 };
  enum class NPC_Type { CIVILIAN = 0, GANGSTER = 1, POLICE = 2, ARMY = 3, NONE = 4 };

  struct PickupInfo {};
  struct WeaponInfo {};
  // Kept for the designers; the game does not use it.
  struct NPC_Data {
    int dataID = 0;
    int health = 100;
    PickupInfo pickupInfo;
    NPC_Type npcType = NPC_Type::NONE;
    WeaponInfo weaponInfo;

   private:
    bool isDead = false;
  };

  NPC();

  ATTACKTYPE attackType = ATTACKTYPE::NONE;
  // Copied into the creature's wait between attacks at start.
  float waitBeforeNextAttack = 1.5f;

  void SetAIToAggresive();
  void SetAIToFlee();

  bool fled() const { return fleed_; }
  bool attacking() const { return isShooting_ || isAttacking_; }
  // How many times settings were handed to the creature (each switch once).
  int switches() const { return switches_; }

  void onStart() override;
  void onDestroy() override;

 private:
  void onDamaged(int amount, sp::Transform* attacker);
  void relayDamage(int amount);
  void relayDamageF(float amount);
  void applyAggressive();
  void applyFlee();

  sp::Ref<sp::CreatureAI> creatureAI_{"creatureAI"};
  sp::Ref<sp::Transform> player_{"player"};
  bool fleed_ = false;
  bool isShooting_ = false;
  bool isAttacking_ = false;
  int switches_ = 0;
};
