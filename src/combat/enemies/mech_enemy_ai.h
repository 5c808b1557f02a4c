#pragma once
// Walking mechs and anti-aircraft turrets: walk toward the target, stop and fire volleys.
// A turret has no navigation agent; it aims its whole object at the target.
#include <vector>

#include "combat/enemies/enemy_data.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"

namespace sp {
class Rigidbody;
}

class MechEnemyAi : public sp::Component {
  SP_COMPONENT(MechEnemyAi)
 public:
  enum class ShootType { rocket = 0, canon = 1 };
  enum class AiType { FollowPlayer = 0, Stationary = 1, WayPoint = 2 };
  enum class CurrentPlayer { robot = 0, jet = 1 };
  enum class ModelType { battleship = 0, antiAircraft = 1, mech = 2 };

  MechEnemyAi();

  sp::Ref<sp::ClipPlayer> anim{"anim"};
  sp::Ref<sp::Transform> target{"target"};
  float detectDiastance = 60.f;
  float attackDistance = 25.f;
  bool isAlive = true;
  AnimationClass animClipClass;
  Health health{200, 200};
  MechTypeClass mechTypeProp;
  sp::TemplateRef bullet;
  sp::Ref<sp::SceneObject> muzzleFlash{"muzzleFlash"};
  ShootType shootType = ShootType::canon;
  AiType aiType = AiType::FollowPlayer;
  std::vector<sp::Ref<sp::Transform>> spawnPoints;
  CurrentPlayer player = CurrentPlayer::robot;
  ModelType modelType = ModelType::mech;

  void onStart() override;
  void onUpdate() override;

  void PlayerMove();
  void PlayerStopMove();
  void PlayerShoot();
  void TakeDamage(int damage);
  void ApplyDamage(int damage);
  void OnDead();

  bool shooting() const { return isShooting; }
  int volleys() const { return volleys_; }
  sp::NavAgent* navAgent() const { return agent.get(); }
  static const char* modelTypeName(ModelType m);

 private:
  sp::Routine MuzzleFlash();
  void turnTowardsTarget();
  void playClip(const std::string& clip);
  void relayToCreature(int damage);

  sp::Ref<sp::NavAgent> agent{"agent"};
  sp::Ref<sp::Rigidbody> rb{"rb"};
  bool isShooting = false;
  int volleys_ = 0;
};
