#pragma once
// A body on wheels: each wheel is a ray down from its mount with a spring, a grip and a motor,
// stepped with the world. The car controller drives it; the physics backend stays in here.
#include <memory>

#include "platform/math/math.h"

namespace sp {

class Rigidbody;

struct RaycastVehicleTuning {
  float suspensionStiffness = 5.88f;
  float suspensionCompression = 0.83f;
  float suspensionDamping = 0.88f;
  float maxSuspensionTravelCm = 500.f;
  float frictionSlip = 10.5f;
  float maxSuspensionForce = 6000.f;
  float suspensionRestLength = 0.5f;
  float wheelRadius = 0.4f;
  float rollInfluence = 0.1f;
};

class RaycastVehicle {
 public:
  // Four wheels at the mounts (relative to the body's origin; the first two steer), or none
  // while the body is not in a world. The wheels' rays never see the body's own colliders.
  static std::unique_ptr<RaycastVehicle> onBody(Rigidbody& body, const RaycastVehicleTuning& t,
                                                const Vec3 (&mounts)[4]);
  // Leaves the world's steps (when its body is still there).
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  int wheelCount() const;
  bool wheelOnGround(int wheel) const;
  // The wheel's place and turn in the world now (its spin and steering included).
  void wheelPose(int wheel, Vec3& position, Quat& rotation);
  void setSteering(float angle, int wheel);
  void applyEngineForce(float force, int wheel);
  void setBrake(float force, int wheel);

 private:
  struct State;
  explicit RaycastVehicle(std::unique_ptr<State> s);
  std::unique_ptr<State> s_;
};

}  // namespace sp
