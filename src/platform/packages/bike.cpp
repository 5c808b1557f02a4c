#include "platform/packages/bike.h"
#include "platform/packages/camera_clearance.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace sp {

void BikeController::onUpdate() {
  if (readInput) {
    Input& in = Input::of(engine());
    throttleInput = math::clamp(in.axis(kAxisVertical), -1.f, 1.f);
    steerInput = math::clamp(in.axis(kAxisHorizontal), -1.f, 1.f);
  }
  if (Transform* lean = leanModel.get()) {
    // Lean grows with speed up to 8 m/s: at 4 m/s, full right steer and 25 degrees give -12.5.
    float l = -steerInput * leanAngle * math::clamp(std::abs(speed_) / 8.f, 0.f, 1.f);
    lean->setLocalRotation(math::fromEuler(0.f, 0.f, l));
  }
}

void BikeController::onPhysicsStep() {
  Rigidbody* rb = object().getComponent<Rigidbody>();
  if (!rb || !rb->inWorld() || rb->isKinematic()) return;
  float dt = engine().time().fixedDeltaTime();
  // Read back from the body, so speed lost in a collision is lost here too.
  speed_ = math::dot(rb->velocity(), transform().forward());
  float want = throttleInput >= 0.f ? throttleInput * maxSpeed : throttleInput * reverseSpeed;
  // At 10 m/s a throttle of 0.2 wants 4.4 m/s, so the stronger braking rate applies.
  float rate = (std::abs(want) < std::abs(speed_) || want * speed_ < 0.f) ? braking : acceleration;
  speed_ = math::moveTowards(speed_, want, rate * dt);

  // Turning needs some speed; it tightens as the bike slows.
  float pace = math::clamp(std::abs(speed_) / 3.f, 0.f, 1.f);
  float slow = math::lerp(1.f, 0.45f, std::abs(speed_) / std::max(maxSpeed, 1.f));
  float yaw = steerInput * turnRate * pace * slow * dt * (speed_ < 0.f ? -1.f : 1.f);
  Quat rot = math::angleAxis(yaw, math::kUp) * rb->rotation();
  rb->setRotation(rot);

  Vec3 v = rb->velocity();
  Vec3 fwd = rot * math::kForward;
  // Sideways motion is dropped, so the bike does not skid; vertical speed stays with the physics.
  rb->setVelocity(Vec3(fwd.x * speed_, v.y, fwd.z * speed_));
}

BikeController& addBike(SceneObject& obj) {
  obj.addComponent<CapsuleCollider>(0.35f, 1.9f, Vec3(0.f, 0.6f, 0.f), 2);
  Rigidbody& rb = addRigidbody(obj, 180.f);
  rb.setFreezeRotation(true);
  rb.setKeepAwake(true);
  return obj.addComponent<BikeController>();
}

void BikeCamera::onPostUpdate() {
  Transform* t = target_.get();
  if (!t) return;
  Vec3 f = t->forward();
  f.y = 0.f;
  f = math::length(f) > 1e-3f ? math::normalize(f) : math::kForward;
  Vec3 wanted = t->position() - f * distance + math::kUp * height;
  float dt = engine().time().deltaTime();
  Vec3 pos = placed_
                 ? math::lerp(transform().position(), wanted, 1.f - std::exp(-followSharpness * dt))
                 : wanted;
  placed_ = true;
  const Vec3 pivot = t->position() + math::kUp * 1.f;
  const Vec3 eye = clearOfWalls(engine(), pivot, pos, obstacleMask, fade.smallestWall());
  transform().setPosition(eye);
  transform().lookAt(pivot + f * lookAhead);
  fade.update(engine(), eye, pivot, &t->object());
}

}  // namespace sp
