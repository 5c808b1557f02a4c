#pragma once
// The bike: an arcade two-wheeler on a dynamic body with its rotation frozen. "Vertical"
// accelerates and brakes, "Horizontal" turns (harder at low speed); the model leans into turns.
// Its follow camera trails whatever target it is given.
#include "platform/core/engine.h"
#include "platform/packages/camera_clearance.h"
#include "platform/physics/layers.h"

namespace sp {

class Rigidbody;

class BikeController : public Component {
  SP_COMPONENT(BikeController)
 public:
  float maxSpeed = 22.f;  // m/s
  float reverseSpeed = 4.f;
  float acceleration = 7.f;  // m/s²
  float braking = 14.f;
  float turnRate = 110.f;  // degrees per second at walking pace
  float leanAngle = 25.f;  // degrees at full turn
  bool readInput = true;
  float throttleInput = 0.f;  // -1..1
  float steerInput = 0.f;     // -1..1
  // The model that leans (a child); the body itself stays upright.
  Ref<Transform> leanModel{"leanModel"};

  float speed() const { return speed_; }

  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  float speed_ = 0.f;
};

// Builds a bike on an object (origin at the ground): body, collider and controller.
BikeController& addBike(SceneObject& obj);

class BikeCamera : public Component {
  SP_COMPONENT(BikeCamera)
 public:
  float distance = 5.5f;
  float height = 2.2f;
  float followSharpness = 6.f;
  // Colliders the camera keeps in front of (the walls between it and its target).
  std::uint32_t obstacleMask = layerBit(kDefaultLayer);
  // The camera looks this far ahead of the bike along its heading, so the road ahead shows.
  float lookAhead = 3.f;
  // Trees, cars and enemies between the camera and the bike fade (the owner names their layers).
  OccluderFade fade;

  void setTarget(Transform* target) {
    target_ = target;
    placed_ = false;
  }
  Transform* target() const { return target_.get(); }

  void onPostUpdate() override;
  void onDisabled() override { fade.clear(); }

 private:
  Ref<Transform> target_{"target"};
  bool placed_ = false;
};

}  // namespace sp
