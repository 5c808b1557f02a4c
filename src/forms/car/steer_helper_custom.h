#pragma once
// Air steering aid of the player's car: the body's rotation is frozen while no ground lies
// within `rayHeight` below it, so the car keeps its attitude over a jump. After `Threshold`
// seconds in the air the ground check gives up once (reports grounded for a moment) and starts
// no new count until the car has touched ground again.
#include "platform/core/engine.h"

namespace sp {
class Rigidbody;
}

class SteerHelperCustom : public sp::Component {
  SP_COMPONENT(SteerHelperCustom)
 public:
  int Threshold = 5;
  float rayHeight = 10.f;

  bool GetGrounded() const { return onGround_; }
  bool groundCheckRemembered() const { return static_cast<bool>(GroundHelper_); }

  void onEnabled() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  sp::Routine groundCheck();
  sp::Ref<sp::Rigidbody> rb_{"rb"};
  bool onGround_ = true;
  sp::RoutineHandle GroundHelper_;
};
