#pragma once
// Traffic: way-point containers (closed loops of child points), AI cars that drive them, and the
// spawner that keeps a few AI cars on the loops near itself under "TrafficCarsContainer".
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class CarController;

// A closed loop of way points: the object's children, in order.
class WaypointContainer : public Component {
  SP_COMPONENT(WaypointContainer)
 public:
  int count() const { return object().childCount(); }
  Vec3 point(int index) const;
  // Index of the way point nearest to a position (-1 when empty).
  int nearest(const Vec3& position) const;
  // Adds a way point as a new child at a world position.
  Transform& addPoint(const Vec3& worldPosition);
};

class AiCarController : public Component {
  SP_COMPONENT(AiCarController)
 public:
  Ref<WaypointContainer> container{"container"};
  int currentWaypoint = 0;
  float cruiseSpeed = 12.f;   // m/s on the straight
  float cornerSpeed = 6.f;    // m/s through a right-angle turn
  float reachDistance = 6.f;  // the next way point counts as reached inside this
  float lookAheadDistance = 8.f;
  // Distance between the centre of the car and the line it steers along (way point offset).
  float laneOffset = 0.f;
  // Brake for something in front within this distance (checked a few times a second).
  float obstacleDistance = 7.f;
  // On: each time the car is switched on it joins the loop nearest to where it stands.
  bool joinOnEnable = false;
  // Stood behind something this long (seconds of physics steps): backs off turning away, then
  // drives on past it without braking for it for `passTime`.
  float unstickAfter = 4.f;
  float reverseTime = 1.5f;
  float passTime = 2.5f;
  int lapsDone() const { return laps_; }
  int unsticks() const { return unsticks_; }

  // Starts at the way point nearest to the car.
  void startAtNearest();
  // Joins the scene's loop with the way point nearest to the car, heading for the point after
  // it and turned along the loop, at rest. False when the scene has no loop of two points.
  bool joinNearestLoop();

  void onCreate() override;
  void onEnabled() override;
  void onPhysicsStep() override;

  static bool isAiCar(const SceneObject& obj) {
    return obj.getComponent<AiCarController>() != nullptr;
  }

 private:
  Ref<CarController> car_;
  int laps_ = 0;
  int stepCounter_ = 0;
  bool blocked_ = false;
  float blockedFor_ = 0.f;
  float reversing_ = 0.f;  // seconds of backing off left
  float passing_ = 0.f;    // seconds of not braking for the obstacle left
  float unstickSteer_ = 1.f;
  int unsticks_ = 0;
};

class TrafficSpawner : public Component {
  SP_COMPONENT(TrafficSpawner)
 public:
  static constexpr const char* kContainerName = "TrafficCarsContainer";

  std::vector<TemplateRef> carTemplates;
  int maxCars = 4;
  float minSpawnDistance = 40.f;
  float maxSpawnDistance = 120.f;
  float despawnDistance = 160.f;
  float checkPeriod = 1.f;
  // Spawn places closer than this to another car are skipped.
  float clearance = 8.f;

  const std::vector<Ref<SceneObject>>& cars() const { return cars_; }
  int liveCars() const;
  SceneObject* container() const { return container_.get(); }

  // One pass: removes far cars, then fills up to maxCars.
  void UpdateTraffic();

  void onStart() override;

 private:
  SceneObject& ensureContainer();
  bool spawnOne();
  std::vector<Ref<SceneObject>> cars_;
  Ref<SceneObject> container_;
};

}  // namespace sp
