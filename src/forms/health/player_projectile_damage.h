#pragma once
// How the player's projectiles hurt. A minigun round's launcher sends "TakeDamage" (int) and
// "hitByBullet"; the relay on its template also calls TakeDamage(float) on every damageable
// component of the hit object, so enemies whose health is their own are worn down too. The heavy
// projectile acts only through its trigger: it damages an enemy that can be cut apart and blasts
// loose bodies around it.
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

class CutMeshOnDeath;

class MinigunBulletDamage : public sp::Component {
  SP_COMPONENT(MinigunBulletDamage)
 public:
  // The weapon the round belongs to, for the shot and hit counts.
  std::string weapon = "minigun";
  void onCreate() override;

 private:
  void onHit(sp::SceneObject& target, const sp::Vec3& point, const sp::Vec3& dir);
};

class ApplyDamageToEnemyOnTrigger : public sp::Component {
  SP_COMPONENT(ApplyDamageToEnemyOnTrigger)
 public:
  static constexpr float kUpwardsModifier = 3.f;

  float damageToApply = 40.f;
  int enemyLayerIndex = 8;  // not used
  float ExplosionRadius = 2.f;
  float ExplosionForce = 10.f;
  std::string weapon = "fireball";

  void onCreate() override;
  void onTriggerBegin(sp::Collider& other) override;

 private:
  void onProjectileHit(sp::SceneObject& target, const sp::Vec3& point, const sp::Vec3& dir);
  void apply(CutMeshOnDeath* enemy);
};

// Hits by weapon name, for the state dump.
struct WeaponHitCounts {
  static void add(const std::string& weapon);
  static int of(const std::string& weapon);
  static std::vector<std::pair<std::string, int>> all();
};
