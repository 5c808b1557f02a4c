#include "forms/car/custom_car_controller.h"

#include "platform/packages/car_controller.h"

void CustomCarController::onStart() {
  carController_ = object().getComponentInParent<sp::CarController>();
  rest_ = transform().localRotation();
}

void CustomCarController::onUpdate() {
  sp::CarController* car = carController_.get();
  if (!car) return;
  // A lean from the rest pose each frame, not a turn added to the last one: the car stand-in
  // does not reset the body, so adding would spin it.
  static const sp::Vec3 kAxis = glm::normalize(sp::Vec3(5.f, 1.f, 5.f));
  transform().setLocalRotation(rest_ * sp::math::angleAxis(maxYRotation * car->steerInput, kAxis));
}
