#include "forms/flight/flight_system.h"

#include "foundation/level_link.h"

#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace {
// Dragons (below the forms) tell a flying player by this test.
const bool kFlyingFormTestSet = setFlyingFormTest(
    [](const sp::SceneObject& o) { return o.getComponent<FlightSystem>() != nullptr; });
}  // namespace

namespace {

constexpr const char* kPlaneHorizontal = "PlaneHorizontal";
constexpr const char* kPlaneVertical = "PlaneVertical";

sp::Vec3 clampedFixedAngles(sp::Vec3 e, bool x, bool y, bool z) {
  if (x) e.x = 1.f;
  if (y) e.y = 1.f;
  if (z) e.z = 1.f;
  return e;
}

}  // namespace

sp::Rigidbody* FlightSystem::body() const {
  return getComponent<sp::Rigidbody>();
}

void FlightSystem::onStart() {
  mainRot = transform().rotation();
  if (sp::Rigidbody* rb = body()) rb->setMass(Mess);
}

void FlightSystem::OpenWings(bool open) {
  startRoutine(OpenWingsRoutine(open));
}

sp::Routine FlightSystem::OpenWingsRoutine(bool open) {
  // The wings wait for the take-off to settle before they unfold.
  if (open) co_await sp::wait(0.5);
  sp::SceneObject& w = *wings;
  w.setActive(true);
  if (auto* animator = w.getComponent<sp::Animator>()) {
    animator->setEnabled(true);
    animator->play(open ? "OpenWings" : "CloseWings");
  }
}

void FlightSystem::SpeedUp(float delta) {
  if (delta < 0.f) return;
  float dt = engine().time().deltaTime();
  MoveSpeed += (SpeedMax - MoveSpeed) * sp::math::clamp(delta * 10.f * dt, 0.f, 1.f);
}

void FlightSystem::SpeedUp() {
  float dt = engine().time().deltaTime();
  MoveSpeed += (SpeedMax - MoveSpeed) * sp::math::clamp(10.f * dt, 0.f, 1.f);
}

void FlightSystem::AxisControl(float x, float y) {
  float dt = sp::math::clamp(engine().time().deltaTime(), 0.f, 1.f);
  if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
  roll += (SpeedRoll * sp::math::clamp(x, -LimitAxisControl.x, LimitAxisControl.x) - roll) * dt;
  pitch += (SpeedPitch * sp::math::clamp(y, -LimitAxisControl.y, LimitAxisControl.y) - pitch) * dt;
}

void FlightSystem::TurnControl(float turn) {
  yaw += engine().time().deltaTime() * turn * SpeedYaw;
}

void FlightSystem::onUpdate() {
  sp::Input& in = sp::Input::of(engine());
  float h = in.axis(kPlaneHorizontal);
  float v = in.axis(kPlaneVertical);
  float dt = engine().time().deltaTime();
  // Forward on the stick lowers the nose, as a pilot expects (a positive pitch rate dips it).
  axis = sp::Vec2(h, v);
  DirectVelocity = false;
  yaw += h * dt * SpeedYaw;
  SpeedUp(v);
  AxisControl(axis.x, axis.y);
  Speed = v != 0.f ? settingSpeed : 0.f;
}

void FlightSystem::onPhysicsStep() {
  sp::Rigidbody* rb = body();
  if (!rb) return;
  float s = engine().time().fixedDeltaTime();
  // Inside a step the frame time is the step length.
  float dt = sp::math::clamp(engine().time().deltaTime(), 0.f, 1.f);
  if (!AutoPilot) {
    mainRot = mainRot * sp::math::fromEuler(pitch, yaw, -roll);
    if (SimpleControl) {
      sp::Vec3 e = clampedFixedAngles(sp::math::toEuler(mainRot), FixedX, FixedY, FixedZ);
      mainRot = sp::math::nlerp(mainRot, sp::math::fromEuler(e), sp::math::clamp01(2.f * s));
    }
    rb->setRotation(sp::math::nlerp(rb->rotation(), mainRot, sp::math::clamp01(s * RotationSpeed)));
  } else if (FollowTarget) {
    positionTarget +=
        (PositionTarget - positionTarget) * sp::math::clamp(s * DampingTarget, 0.f, 1.f);
    sp::Vec3 local = transform().inverseTransformPoint(positionTarget);
    float len = glm::length(local);
    sp::Vec3 d = len > 1e-5f ? local / len : sp::Vec3(0.f);
    sp::Vec3 toTarget = positionTarget - rb->position();
    if (glm::length(toTarget) > 1e-5f) mainRot = sp::math::lookRotation(toTarget);
    sp::Quat q =
        sp::math::nlerp(rb->rotation(), mainRot, sp::math::clamp01(s * RotationSpeed * 0.01f));
    rb->setRotation(q * sp::math::fromEuler(-2.f * d.y, 0.f, -10.f * d.x));
  }
  sp::Vec3 target = (rb->rotation() * sp::math::kForward) * (Speed + MoveSpeed);
  if (DirectVelocity)
    rb->setVelocity(target);
  else
    rb->setVelocity(rb->velocity() +
                    (target - rb->velocity()) * sp::math::clamp(s * DampingVelocity, 0.f, 1.f));
  yaw *= 1.f - dt;
  MoveSpeed += (Speed - MoveSpeed) * dt;
}
