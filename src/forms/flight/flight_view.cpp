#include "forms/flight/flight_view.h"

#include <algorithm>
#include <cmath>

#include "forms/health/player_health_bike.h"
#include "platform/audio/audio_system.h"
#include "platform/gfx/camera.h"
#include "platform/packages/camera_clearance.h"
#include "platform/physics/layers.h"
#include "platform/ui/image.h"

namespace {

void setCameraOn(sp::SceneObject& o, bool on) {
  if (auto* c = o.getComponent<sp::Camera>()) c->setEnabled(on);
  if (auto* l = o.getComponent<sp::AudioListener>()) l->setEnabled(on);
}

}  // namespace

void FlightView::onCreate() {
  AddCamera(object());
}

void FlightView::AddCamera(sp::SceneObject& cam) {
  Cameras.emplace_back(&cam);
}

void FlightView::SwitchCameras() {
  if (Cameras.empty()) return;
  indexCamera += 1;
  if (indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
  for (auto& c : Cameras)
    if (c) setCameraOn(*c, false);
  if (sp::SceneObject* chosen = Cameras[indexCamera].get()) setCameraOn(*chosen, true);
}

void FlightView::onUpdate() {
  if (sp::SceneObject* t = Target.get()) {
    if (auto* h = t->getComponent<PlayerHealthBike>(); h && health) {
      // A vehicle with no starting health shows an empty bar rather than dividing by zero.
      float wanted = h->startingHealth > 0.f ? h->currentHealth / h->startingHealth : 0.f;
      float fill = health->fillAmount();
      health->setFillAmount(fill + (wanted - fill) * 0.2f);
    }
  }
  for (auto& c : Cameras) {
    if (!c) continue;
    auto* cam = c->getComponent<sp::Camera>();
    if (cam && cam->enabled()) return;
  }
  setCameraOn(object(), true);
}

void FlightView::onPhysicsStep() {
  sp::SceneObject* t = Target.get();
  if (!t) return;
  sp::Transform& target = t->transform();
  float s = engine().time().fixedDeltaTime();
  // The vehicle's heading on the ground: the camera trails it and looks along it whatever
  // the vehicle's pitch and roll, so a loop or a roll never turns the view over. Straight up
  // or down keeps the last heading.
  sp::Vec3 flat(target.forward().x, 0.f, target.forward().z);
  if (glm::length(flat) > 0.2f) heading_ = glm::normalize(flat);
  positionTargetUp += (sp::math::kUp * Offset.y - heading_ - positionTargetUp) *
                      sp::math::clamp(s * TurnSpeedMult, 0.f, 1.f);
  sp::Vec3 desired = target.position() + positionTargetUp * Offset.z;
  sp::Vec3 cam = transform().position();
  float gap = glm::length(desired - cam);
  sp::Vec3 next = cam + (desired - cam) * sp::math::clamp(s * gap * FollowSpeedMult, 0.f, 1.f);
  // Never behind a building: the city between the vehicle and the camera pulls it in.
  const sp::Vec3 eye = sp::clearOfWalls(engine(), target.position(), next,
                                        sp::layerBit(sp::kDefaultLayer), fade.smallestWall());
  transform().setPosition(eye);
  // Looks ahead of the vehicle (lower when the vehicle dives away below), level enough that
  // the horizon stays in the picture.
  auto pitchOf = [](const sp::Vec3& v) {
    return -std::asin(sp::math::clamp(v.y, -1.f, 1.f)) * sp::math::kRadToDeg;
  };
  sp::Vec3 look = target.position() + heading_ * Offset.x - eye;
  if (glm::length(look) < 1e-3f) look = heading_;
  look = glm::normalize(look);
  float pitch = pitchOf(look);
  const sp::Vec3 toVehicle = target.position() - eye;
  if (glm::length(toVehicle) > 1e-3f)
    pitch = std::max(pitch, pitchOf(glm::normalize(toVehicle)) - kVehicleFromCentre);
  pitch = sp::math::clamp(pitch, -kMaxPitchUp, kMaxPitchDown);
  const float yaw = std::atan2(look.x, look.z) * sp::math::kRadToDeg;
  transform().setRotation(sp::math::fromEuler(pitch, yaw, 0.f));
  fade.update(engine(), eye, target.position(), t);
}

void FlightView::onDisabled() {
  fade.clear();
}
