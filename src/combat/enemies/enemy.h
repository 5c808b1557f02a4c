#pragma once
// The older enemy base: health by integer hits, a navigation agent, and a shooting burst that
// line-tests the target from each muzzle and hands the robot its hit. The behaviours derive from
// it and override Move, Stop, Attack and Dead.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/packages/damage.h"

namespace sp {
class NavAgent;
class Animator;
class ClipPlayer;
}  // namespace sp

class Enemy : public sp::Component {
  SP_COMPONENT(Enemy)
 public:
  enum class AnimationType { Humanoid = 0, Generic = 1, Legacy = 2 };
  enum class ShooingType { rayCast = 0, lineCast = 1, bullet = 2 };

  static constexpr const char* kNoAnimator = "Enemy: no animation controller on ";
  static constexpr const char* kNoClipPlayer = "Enemy: no legacy clip player on ";
  static constexpr const char* kDefineAnimationType = "Please Define Animation Type";
  static constexpr const char* kNoAgent = "Enemy: no navigation agent on ";
  static constexpr float kDeactivateDelay = 3.f;
  static constexpr int kCoinsPerKill = 50;

  int totalHealth = 100;
  int currentHealth = 100;
  bool isDead = false;
  float attackDistance = 10.f;
  float detectDistance = 20.f;
  int damage = 1;
  std::string tagToDetect = "Player";
  sp::Ref<sp::NavAgent> agent{"agent"};
  float fireRate = 0.5f;
  sp::Ref<sp::Transform> lookAt{"lookAt"};
  sp::Ref<sp::Transform> target{"target"};
  bool hasWayPoint = false;
  std::vector<sp::Ref<sp::Transform>> wayPoints;
  int currentWayPoint = 0;
  std::vector<sp::Ref<sp::SceneObject>> enemyList;
  AnimationType animType = AnimationType::Humanoid;
  ShooingType shootType = ShooingType::rayCast;
  sp::TemplateRef bullet;
  sp::Ref<sp::Animator> animMechanim{"animMechanim"};
  sp::Ref<sp::ClipPlayer> animLegacy{"animLegacy"};
  sp::ActionList<> OnDead;
  sp::ActionList<> OnHit;
  std::vector<sp::Ref<sp::Transform>> bulletSpwnPoint;
  std::vector<sp::Ref<sp::Transform>> muzzleFlash;
  sp::Ref<sp::Transform> head{"head"};
  sp::Ref<sp::AudioSource> audS{"audS"};
  sp::DamageRecord damageReciever;

  void Init();
  void SetUpAi();
  virtual void Hit();
  virtual void Move(sp::NavAgent* agent, sp::Transform* target);
  virtual void Stop(sp::NavAgent* agent);
  virtual void Attack();
  virtual void MuzzleFlash(bool value);
  virtual void SendDamage(sp::SceneObject* obj);
  virtual void Dead();
  virtual void LookAt(sp::Transform* targ);
  void LineCastTarget();
  void RayCastTarget();
  void BulletSpawn(sp::Transform* pos);
  void Deactive();
  sp::Transform* SetTarget(sp::Transform* value);

  bool isShooting() const { return shot; }
  int lineTests() const { return lineTests_; }

 protected:
  sp::Routine ShootBurst();

 private:
  bool shot = false;
  int lineTests_ = 0;
};
