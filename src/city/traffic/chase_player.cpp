#include "city/traffic/chase_player.h"

#include "platform/packages/car_controller.h"
#include "platform/packages/traffic.h"

void ChasePlayer::onDisabled() {
  chasing_ = false;
}

void ChasePlayer::stopChasing() {
  chasing_ = false;
  if (auto* ai = getComponent<sp::AiCarController>()) {
    ai->setEnabled(true);
    ai->startAtNearest();
  }
}

void ChasePlayer::onPhysicsStep() {
  auto* car = getComponent<sp::CarController>();
  sp::SceneObject* player = engine().findWithTag("Player");
  if (!car || !player) {
    if (chasing_) stopChasing();
    return;
  }
  const sp::Vec3 pos = transform().position();
  sp::Vec3 to = player->transform().position() - pos;
  to.y = 0.f;
  const float dist = sp::math::length(to);
  if (dist > range) {
    if (chasing_) stopChasing();
    return;
  }
  if (!chasing_) {
    chasing_ = true;
    if (auto* ai = getComponent<sp::AiCarController>()) ai->setEnabled(false);
  }
  const float dt = engine().time().fixedDeltaTime();
  const float v = car->speed();
  if (reversing_ > 0.f) {
    reversing_ -= dt;
    car->throttleInput = -0.8f;
    car->brakeInput = 0.f;
    return;
  }
  const sp::Vec3 local = transform().inverseTransformDirection(to);
  const float heading = std::atan2(local.x, std::max(local.z, 0.01f));
  car->steerInput = sp::math::clamp(heading / 0.5f, -1.f, 1.f);
  const float wanted = dist < closeDistance ? 4.f : cruiseSpeed;
  car->throttleInput = v < wanted ? 1.f : 0.f;
  car->brakeInput = v > wanted + 2.f ? 0.6f : 0.f;
  // Pressed against a wall or a car and going nowhere: back off a little.
  stuckFor_ = std::abs(v) < 0.5f && dist > closeDistance ? stuckFor_ + dt : 0.f;
  if (stuckFor_ > 2.f) {
    stuckFor_ = 0.f;
    reversing_ = 1.2f;
  }
}
