#include "city/traffic/simple_way_point_movement.h"

using sp::Vec3;

void SimpleWayPointMovement::onEnabled() {
  currentWayPoint = 0;
}

void SimpleWayPointMovement::onPhysicsStep() {
  int n = static_cast<int>(carWayPoints.size());
  if (n == 0) return;
  if (currentWayPoint < 0 || currentWayPoint >= n) currentWayPoint = 0;
  sp::Transform* point = carWayPoints[static_cast<std::size_t>(currentWayPoint)].get();
  if (!point) return;
  float dt = engine().time().deltaTime();
  Vec3 pos = sp::math::moveTowards(transform().position(), point->position(), speed * dt);
  transform().setPosition(pos);

  sp::Transform* face = point;
  if (sp::math::distance(pos, point->position()) < kSwitchDistance) {
    if (currentWayPoint + 1 < n) {
      ++currentWayPoint;
      if (sp::Transform* next = carWayPoints[static_cast<std::size_t>(currentWayPoint)].get())
        face = next;
    } else {
      currentWayPoint = 0;  // the old point stays the one to face this step
    }
  }
  Vec3 to = face->position() - pos;
  if (sp::math::length(to) < 1e-5f) return;
  rot = sp::math::lookRotation(to, sp::math::kUp);
  transform().setRotation(sp::math::slerp(transform().rotation(), rot, dt * rotateSpeed));
}

void SimpleWayPointMovement::RotateTyres() {
  float deg = kTyreDegreesPerSecond * engine().time().deltaTime();
  for (auto& t : tyres)
    if (sp::Transform* tyre = t.get()) tyre->rotate(Vec3(deg, 0.f, 0.f));
}
