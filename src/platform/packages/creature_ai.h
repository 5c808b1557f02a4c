#pragma once
// Creature AI: health and damage, and a small state machine (wander, chase, attack, flee, dead)
// steered by confidence and behaviour settings. A creature moves through the navigation agent
// (NavAgent) on its object; without one it stands where it is (a turret) unless it flies or is
// told to move straight. Attacks send the attack message (by default "TakeDamage" with an int) to
// the target's object, or fire the creature's launcher when it has one.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/packages/damage.h"

namespace sp {

class WeaponLauncher;

enum class CreatureState { Wander, Chase, Attack, Flee, Dead };
enum class Confidence { Coward, Brave };
enum class CreatureBehaviour { Cautious, Aggressive };
enum class WanderAnimation { Walk, Run };
enum class WanderType { Random, Destination, Stationary };

const char* creatureStateName(CreatureState s);

class CreatureAI : public Component {
  SP_COMPONENT(CreatureAI)
 public:
  CreatureAI();
  ~CreatureAI() override;

  // Health
  int currentHealth = 100;
  int startHealth = 100;

  // Combat
  int attackDamage = 10;
  float waitBetweenAttacks = 1.5f;
  float attackRange = 2.5f;
  float detectRange = 18.f;
  // A target set from outside (or an attacker) is followed this far.
  float loseTargetRange = 60.f;
  DamageMessage attackMessage{"TakeDamage", DamageArg::Int};
  // Fired instead of the attack message when set (dragons breathe fire through it).
  Ref<WeaponLauncher> rangedWeapon{"rangedWeapon"};
  std::string targetTag = "Player";

  // Settings
  Confidence confidence = Confidence::Brave;
  CreatureBehaviour behaviour = CreatureBehaviour::Aggressive;
  WanderAnimation wanderAnimation = WanderAnimation::Walk;
  WanderType wanderType = WanderType::Random;
  Vec3 wanderDestination{0.f};
  float wanderRadius = 12.f;
  float wanderPause = 2.f;
  float walkSpeed = 2.f;
  float runSpeed = 5.5f;
  // Cowards run when a target comes this near or after a hit, this far away.
  float fleeRange = 12.f;
  float fleeDistance = 14.f;
  float turnSpeed = 360.f;  // degrees per second

  // Movement without a navigation agent: straight lines on the ground.
  bool moveWithoutAgent = false;
  // Flying creatures move in the air and circle their target.
  bool flying = false;
  float flyHeight = 6.f;     // above the target while chasing
  float orbitRadius = 10.f;  // circling distance while attacking

  Ref<Transform> currentTarget{"currentTarget"};

  // Raised on every hit with the amount and the attacker.
  ActionList<int, Transform*> onDamaged;
  ActionList<Transform*> onAttack;
  ActionList<> onDeath;

  CreatureState state() const { return state_; }
  bool isDead() const { return state_ == CreatureState::Dead; }
  int attacksMade() const { return attacks_; }
  // The point it is moving to (meaningful while wandering, chasing or fleeing).
  const Vec3& destination() const { return destination_; }

  // Takes damage from an attacker (may be null); a brave creature turns on its attacker.
  void applyDamage(int amount, Transform* attacker);

  void onCreate() override;
  void onUpdate() override;
  void onDisabled() override;

  // The movement backend (navigation agent, straight line, flight or none).
  struct Motor {
    virtual ~Motor() = default;
    virtual void moveTo(const Vec3& point, float speed) = 0;
    virtual void stop() = 0;
    virtual bool arrived(float tolerance) const = 0;
    virtual bool canMove() const { return true; }
    // Whether the backend turns the object to face its way.
    virtual bool turnsItself() const { return false; }
    // Moves a wanted point onto ground the backend can reach (within `range`); false if none.
    virtual bool snap(Vec3& point, float range) const { return true; }
  };

 private:
  Transform* findTarget();
  void think();
  void setState(CreatureState s);
  void faceTowards(const Vec3& point, float dt);
  void wander();
  void attack(Transform& target);
  Vec3 fleePoint(const Vec3& from) const;

  std::unique_ptr<Motor> motor_;
  CreatureState state_ = CreatureState::Wander;
  Vec3 home_{0.f};
  Vec3 destination_{0.f};
  double nextWander_ = 0.0;
  double lastAttack_ = -1e9;
  double lastHit_ = -1e9;
  double nextTargetLookup_ = 0.0;
  Ref<Transform> sensed_;
  float orbitAngle_ = 0.f;
  int attacks_ = 0;
};

}  // namespace sp
