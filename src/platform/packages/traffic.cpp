#include "platform/packages/traffic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/packages/car_controller.h"
#include "platform/physics/physics.h"

namespace sp {

// ---- way points ----

Vec3 WaypointContainer::point(int index) const {
  int n = count();
  if (n == 0) return transform().position();
  // The remainder of a negative number is negative in C++, hence the second step: with 5 points,
  // -1 becomes 4 and 5 becomes 0.
  index = ((index % n) + n) % n;
  return object().child(index)->transform().position();
}

int WaypointContainer::nearest(const Vec3& position) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int i = 0; i < count(); ++i) {
    float d = math::distance(point(i), position);
    // On a tie the lower index stays.
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

Transform& WaypointContainer::addPoint(const Vec3& worldPosition) {
  SceneObject& p = object().createChild("Waypoint" + std::to_string(count()));
  p.transform().setPosition(worldPosition);
  return p.transform();
}

// ---- AI car ----

void AiCarController::onCreate() {
  car_ = object().getComponent<CarController>();
  if (CarController* car = car_.get()) {
    car->playerControlled = false;
  } else {
    log::warn(toString(), ": an AI car needs a car controller");
  }
}

void AiCarController::startAtNearest() {
  if (WaypointContainer* c = container.get()) {
    int i = c->nearest(transform().position());
    // An empty loop gives -1, which is stored as 0 to keep the index valid once points are added.
    currentWaypoint = i < 0 ? 0 : i;
  }
}

bool AiCarController::joinNearestLoop() {
  const Vec3 here = transform().position();
  WaypointContainer* best = nullptr;
  int bestIndex = -1;
  float bestD = std::numeric_limits<float>::max();
  for (WaypointContainer* loop : engine().findObjectsOfType<WaypointContainer>()) {
    // A single point gives no direction to drive in.
    if (loop->count() < 2) continue;
    const int i = loop->nearest(here);
    const float d = math::distance(loop->point(i), here);
    if (d < bestD) {
      bestD = d;
      best = loop;
      bestIndex = i;
    }
  }
  if (!best) return false;
  container = best;
  currentWaypoint = (bestIndex + 1) % best->count();
  Vec3 along = best->point(bestIndex + 1) - best->point(bestIndex);
  // Flattened so that a loop running uphill does not pitch the car.
  along.y = 0.f;
  const Quat facing =
      math::length(along) > 1e-3f ? math::lookRotation(along) : transform().rotation();
  // With a body, the turn goes through it so that physics and transform agree, and its old motion
  // is cleared; otherwise the car would slide off in its former direction.
  if (Rigidbody* body = car_ ? car_->body() : nullptr) {
    body->setRotation(facing);
    body->setVelocity(Vec3(0.f));
    body->setAngularVelocity(Vec3(0.f));
  } else {
    transform().setRotation(facing);
  }
  return true;
}

void AiCarController::onEnabled() {
  if (joinOnEnable && !joinNearestLoop()) log::warn(toString(), ": no way-point loop to join");
}

void AiCarController::onPhysicsStep() {
  CarController* car = car_.get();
  WaypointContainer* path = container.get();
  if (!car) return;
  if (!path || path->count() < 2) {
    car->throttleInput = 0.f;
    car->brakeInput = 1.f;
    return;
  }
  int n = path->count();
  Vec3 pos = transform().position();
  Vec3 target = path->point(currentWaypoint);
  Vec3 flat = target - pos;
  flat.y = 0.f;
  if (math::length(flat) < reachDistance) {
    currentWaypoint = (currentWaypoint + 1) % n;
    if (currentWaypoint == 0) ++laps_;
    target = path->point(currentWaypoint);
  }

  // Steer toward a point a little ahead on the segment into the current way point, so the car
  // cuts corners smoothly instead of aiming at the corner itself.
  Vec3 prev = path->point(currentWaypoint - 1);
  Vec3 seg = target - prev;
  seg.y = 0.f;
  float segLen = math::length(seg);
  Vec3 aim = target;
  if (segLen > 1e-3f) {
    Vec3 dir = seg / segLen;
    Vec3 side = math::cross(math::kUp, dir);  // right of the travel direction
    float along = math::clamp(math::dot(pos - prev, dir) + lookAheadDistance, 0.f, segLen);
    aim = prev + dir * along + side * laneOffset;
    if (segLen - along < 1e-3f) {
      Vec3 next = path->point(currentWaypoint + 1) - target;
      next.y = 0.f;
      aim = target + math::normalize(next) * (lookAheadDistance * 0.5f) + side * laneOffset;
    }
  }
  Vec3 local = transform().inverseTransformDirection(aim - pos);
  float heading = std::atan2(local.x, std::max(local.z, 0.01f));
  car->steerInput = math::clamp(heading / 0.6f, -1.f, 1.f);

  // Slow down for the turn at the next way point.
  Vec3 next = path->point(currentWaypoint + 1) - target;
  next.y = 0.f;
  float turn = (segLen > 1e-3f && math::length(next) > 1e-3f) ? math::angle(seg, next) : 0.f;
  float distToCorner = math::length(Vec3(target.x - pos.x, 0.f, target.z - pos.z));
  float cornerFactor = math::clamp(turn / 90.f, 0.f, 1.f);
  float wanted = cruiseSpeed;
  if (distToCorner < 25.f) wanted = math::lerp(cruiseSpeed, cornerSpeed, cornerFactor);
  if (std::abs(heading) > 0.5f) wanted = std::min(wanted, cornerSpeed);

  // Look for something in the way every few steps (the ray is the costly part).
  if (++stepCounter_ % 5 == 0) {
    Vec3 fwd = transform().forward();
    float reach = obstacleDistance + std::max(0.f, car->speed()) * 0.5f;
    Vec3 from = pos + fwd * 2.3f + math::kUp * 0.1f;
    RaycastHit hit;
    blocked_ = PhysicsWorld::of(engine()).raycast(from, fwd, hit, reach) && hit.rigidbody &&
               hit.object != &object();
  }
  // Stood behind something for a while (a parked car, a wreck, a queue that never moves):
  // back off turned away from the line, then go round without braking for it.
  const float dt = engine().time().fixedDeltaTime();
  float v = car->speed();
  if (reversing_ > 0.f) {
    reversing_ -= dt;
    if (reversing_ <= 0.f) passing_ = passTime;
    car->throttleInput = -0.7f;
    car->brakeInput = 0.f;
    car->steerInput = unstickSteer_;
    return;
  }
  if (passing_ > 0.f) {
    passing_ -= dt;
    blocked_ = false;
    car->steerInput = math::clamp(car->steerInput - unstickSteer_ * 0.5f, -1.f, 1.f);
  }
  blockedFor_ = blocked_ && std::abs(v) < 0.5f ? blockedFor_ + dt : 0.f;
  if (blockedFor_ > unstickAfter) {
    blockedFor_ = 0.f;
    reversing_ = reverseTime;
    ++unsticks_;
    // Backing off with the wheels to one side swings the nose to the other: toward the side
    // the line is not bending to, so the car comes past the obstacle's edge.
    unstickSteer_ = car->steerInput >= 0.f ? -1.f : 1.f;
  }
  if (blocked_) wanted = 0.f;

  if (v < wanted - 0.5f) {
    car->throttleInput = math::clamp((wanted - v) / 4.f, 0.3f, 1.f);
    car->brakeInput = 0.f;
  } else if (v > wanted + 1.5f) {
    car->throttleInput = 0.f;
    car->brakeInput = math::clamp((v - wanted) / 6.f, 0.2f, 1.f);
  } else {
    car->throttleInput = 0.15f;
    car->brakeInput = 0.f;
  }
}

// ---- spawner ----

int TrafficSpawner::liveCars() const {
  int n = 0;
  for (auto& c : cars_)
    if (c) ++n;
  return n;
}

SceneObject& TrafficSpawner::ensureContainer() {
  // The reference is looked up again if the container has gone, and an existing object of that
  // name is preferred to making another.
  if (SceneObject* c = container_.get()) return *c;
  SceneObject* found = engine().findObject(kContainerName, true);
  if (!found) found = &engine().createObject(kContainerName);
  container_ = found;
  return *found;
}

void TrafficSpawner::onStart() {
  ensureContainer();
  callRepeating("UpdateTraffic", 0.f, checkPeriod, &TrafficSpawner::UpdateTraffic);
}

void TrafficSpawner::UpdateTraffic() {
  Vec3 here = transform().position();
  for (auto& c : cars_) {
    SceneObject* car = c.get();
    if (!car) continue;
    if (math::distance(car->transform().position(), here) > despawnDistance) {
      engine().destroy(*car);
      // Cleared here so the count below already leaves this car out. The erase also drops cars
      // that were destroyed elsewhere.
      c = nullptr;
    }
  }
  std::erase_if(cars_, [](const Ref<SceneObject>& c) { return !c; });
  // A few per pass, so a jump of the spawner does not stall one frame.
  for (int tries = 0; tries < 3 && liveCars() < maxCars; ++tries) spawnOne();
}

bool TrafficSpawner::spawnOne() {
  if (carTemplates.empty()) return false;
  Vec3 here = transform().position();
  struct Spot {
    WaypointContainer* path;
    int index;
  };
  std::vector<Spot> spots;
  for (WaypointContainer* path : engine().findObjectsOfType<WaypointContainer>()) {
    for (int i = 0; i < path->count(); ++i) {
      float d = math::distance(path->point(i), here);
      // With the defaults new cars appear 40 to 120 m away, well inside the 160 m at which they
      // would be removed again.
      if (d >= minSpawnDistance && d <= maxSpawnDistance) spots.push_back({path, i});
    }
  }
  if (spots.empty()) return false;
  Random& rnd = engine().random();
  // Occupied spots cost an attempt; after four the spawn fails, and a later pass tries again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Spot& s = spots[static_cast<std::size_t>(rnd.range(0, static_cast<int>(spots.size())))];
    Vec3 at = s.path->point(s.index) + math::kUp * 0.8f;
    bool free = true;
    for (auto& c : cars_)
      if (c && math::distance(c->transform().position(), at) < clearance) free = false;
    if (!free) continue;
    Vec3 dir = s.path->point(s.index + 1) - s.path->point(s.index);
    dir.y = 0.f;
    const TemplateRef& tpl =
        carTemplates[static_cast<std::size_t>(rnd.range(0, static_cast<int>(carTemplates.size())))];
    SceneObject& car = engine().instantiate(tpl, at, math::lookRotation(dir), &ensureContainer());
    if (auto* ai = car.getComponent<AiCarController>()) {
      ai->container = s.path;
      // The car stands at s.index facing the following point, so that point is its first target.
      // With 5 points, a car placed at 4 heads for 0.
      ai->currentWaypoint = (s.index + 1) % s.path->count();
    }
    cars_.emplace_back(&car);
    return true;
  }
  return false;
}

}  // namespace sp
