#include "forms/car/steer_helper_custom.h"

#include "platform/packages/car_controller.h"
#include "platform/physics/physics.h"

void SteerHelperCustom::onEnabled() {
  if (auto* car = getComponent<sp::CarController>()) car->startEngine();
}

void SteerHelperCustom::onStart() {
  rb_ = getComponent<sp::Rigidbody>();
}

void SteerHelperCustom::onPhysicsStep() {
  onGround_ = false;
  auto& world = sp::PhysicsWorld::of(engine());
  if (world.raycast(transform().position(), -sp::math::kUp, rayHeight)) {
    onGround_ = true;
    if (GroundHelper_) {
      stopRoutine(GroundHelper_);
      GroundHelper_ = {};
    }
  } else if (!GroundHelper_) {
    GroundHelper_ = startRoutine(groundCheck());
  }
  if (sp::Rigidbody* rb = rb_.get()) rb->setFreezeRotation(!onGround_);
}

sp::Routine SteerHelperCustom::groundCheck() {
  for (int i = 0; i < Threshold; ++i) co_await sp::wait(1.0);
  onGround_ = true;
}
