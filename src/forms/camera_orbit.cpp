#include "forms/camera_orbit.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"

float CameraOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return sp::math::clamp(angle, min, max);
}

void CameraOrbit::onStart() {
  sp::Vec3 e = transform().eulerAngles();
  rotationXAxis_ = e.x;
  rotationYAxis_ = e.y;
  if (auto* rb = getComponent<sp::Rigidbody>()) rb->setFreezeRotation(true);
  if (sp::Transform* t = target.get()) fixedPosition_ = t->position();
}

void CameraOrbit::onPostUpdate() {
  if (!target) return;
  sp::Input& in = sp::Input::of(engine());
  if (in.mouseButton(1)) {
    rotationYAxis_ += xSpeed * in.axis("Mouse X") * distance;
    rotationXAxis_ -= ySpeed * in.axis("Mouse Y");
    rotationXAxis_ = ClampAngle(rotationXAxis_, yMinLimit, yMaxLimit);
  }
  distance =
      sp::math::clamp(distance - 5.f * in.axis("Mouse ScrollWheel"), distanceMin, distanceMax);
  sp::Quat rotation = sp::math::fromEuler(rotationXAxis_, rotationYAxis_, 0.f);
  transform().setRotation(rotation);
  transform().setPosition(fixedPosition_ + rotation * sp::Vec3(0.f, 0.f, -distance));
}
