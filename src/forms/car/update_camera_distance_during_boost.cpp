#include "forms/car/update_camera_distance_during_boost.h"

#include "platform/gfx/camera.h"
#include "platform/packages/car_controller.h"

void UpdateCameraDistanceDuringBoost::onStart() {
  m_CarCamera_ = getComponent<sp::CarCamera>();
  if (m_CarCamera_) defaultDistance_ = m_CarCamera_->thirdPersonDistance;
  camera_ = getComponent<sp::Camera>();
  if (camera_) defaultFov_ = camera_->fieldOfView;
}

void UpdateCameraDistanceDuringBoost::onUpdate() {
  sp::CarCamera* cam = m_CarCamera_.get();
  if (!cam) return;
  sp::CarController* car = carController_.get();
  if (!car) {
    // The player's car only: an AI car's boost must not move the player's camera.
    car = cam->playerCar();
    if (!car)
      for (sp::CarController* c : engine().findObjectsOfType<sp::CarController>())
        if (c->playerControlled) {
          car = c;
          break;
        }
    carController_ = car;
    return;
  }
  float target = car->boostInput > 2.f ? maxOffset : defaultDistance_;
  float k = sp::math::clamp(engine().time().deltaTime() * lerpSpeed, 0.f, 1.f);
  cam->thirdPersonDistance += (target - cam->thirdPersonDistance) * k;
  if (sp::Camera* view = camera_.get()) {
    // Eased both ways, slower than the pull-back, so the widening reads as speed, not a jump.
    const float fov = car->boostInput > 1.f ? defaultFov_ + nitroFovGain : defaultFov_;
    const float e = sp::math::clamp(engine().time().deltaTime() * fovEase, 0.f, 1.f);
    view->fieldOfView += (fov - view->fieldOfView) * e;
  }
}
