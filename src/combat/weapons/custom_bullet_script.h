#pragma once
// The enemies' homing shot: flies at its target and is gone on arrival or after 0.8 s. It does no
// damage of its own: the enemy that fired it has already dealt the hit.
#include <string>

#include "platform/core/engine.h"
#include "platform/packages/damage.h"

namespace sp {
class Rigidbody;
}

class CustomBulletScript : public sp::Component {
  SP_COMPONENT(CustomBulletScript)
 public:
  static constexpr float kLifeTime = 0.8f;
  static constexpr float kArrivalDistance = 1.5f;

  int damage = 1;
  std::string TagToDetect = "Player";
  sp::Ref<sp::Transform> target{"target"};
  bool guidedBulllet = true;
  float speed = 60.f;
  sp::Ref<sp::Rigidbody> rb{"rb"};
  int force = 0;
  sp::DamageRecord damageReciever;
  bool hit = false;

  CustomBulletScript();
  void onStart() override;
  void onUpdate() override;
  // The shooter hands the shot what it hit.
  void SetHomingTarget(sp::Transform* t) { target = t; }
};
