#pragma once
// Navigation-agent soldiers: walk toward the player, stop and shoot when close and in sight.
// HumanoidAi plays an animator's bool parameters and places its hands by inverse kinematics;
// LegacyEnemyAi plays clips by name and tests its line of sight every frame.
#include <string>

#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_data.h"
#include "platform/anim/animator.h"
#include "platform/physics/collision.h"

class HumanoidAi : public Enemy, public sp::AnimatorIKHandler {
  SP_COMPONENT(HumanoidAi)
 public:
  static constexpr float kFirstCheck = 2.f;
  static constexpr float kCheckPeriod = 1.f;
  static constexpr int kCoinsPerDeathCall = 100;
  static constexpr const char* kCoinsKey = "Coins";

  HumanoidAi();

  std::string animatorStae = "idle";
  bool useIK = false;
  bool userightIk = false;
  bool useLeftIk = false;
  sp::Ref<sp::Transform> leftHandIk{"leftHandIk"};
  sp::Ref<sp::Transform> rightHandIk{"rightHandIk"};
  bool detect = false;
  bool ifFollowOnHit = false;
  sp::Ref<sp::SceneObject> pointer{"pointer"};  // not used
  bool isMale = true;                           // not used
  sp::TemplateRef bloodParticle;
  sp::Ref<sp::Transform> bloodParticlePosition{"bloodParticlePosition"};

  void onStart() override;
  void onUpdate() override;
  void onAnimatorIK(sp::Animator& animator, int layer) override;

  void CheckRaycastHit();
  void Move(sp::NavAgent* agent, sp::Transform* target) override;
  void Stop(sp::NavAgent* agent) override;
  void Attack() override;
  void Dead() override;
  void TakeDamage(int damage);

  // Clamps an angle into [min, max], shifting by 360 when the range straddles 0.
  static float ClampAngle(float angle, float min, float max);

  bool wasHit() const { return hitted; }
  int lineChecks() const { return lineChecks_; }

 private:
  void setStates(bool idle, bool walk, bool shoot);

  sp::RaycastHit hit;
  bool hitted = false;
  bool hasDeathSoundBeenPlayed = false;
  int lineChecks_ = 0;
};

class LegacyEnemyAi : public Enemy {
  SP_COMPONENT(LegacyEnemyAi)
 public:
  LegacyEnemyAi();

  AnimationsLegacy animData;
  std::string animatorStae = "idle";
  bool detect = false;
  std::uint32_t layermask = ~0u;  // not used

  void onStart() override;
  void onUpdate() override;

  void Move(sp::NavAgent* agent, sp::Transform* target) override;
  void Stop(sp::NavAgent* agent) override;
  void Attack() override;
  void Dead() override;
  // The value of a "TakeDamage" message is ignored: each hit costs the enemy's own damage.
  void TakeDamage();

 private:
  void play(const std::string& clip);
  sp::RaycastHit hit;
};

// Which of Move (0), Attack (1) and Stop (2) a soldier picks: the first rule that holds.
enum class SoldierAction { Move, Attack, Stop };
SoldierAction chooseSoldierAction(float distance, float detectDistance, float attackDistance,
                                  float stoppingDistance, bool detect, bool hitFlag);
const char* soldierActionName(SoldierAction a);
