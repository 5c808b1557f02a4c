// "packages-demo": a police car driven by the AI driver once around a city block, with traffic on
// an outer ring, a few creatures walking the park on the navigation mesh and the minimap
// following the car. The run ends by
// itself when the lap is done (or after 120 s of game time) and reports the distance driven.
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/state_dump.h"
#include "platform/gfx/gfx.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

using sp::Vec3;

constexpr float kBlockHalf = 30.f;    // the block: 60 m × 60 m
constexpr float kRoadHalf = 42.f;     // road centre line around it
constexpr float kOuterHalf = 90.f;    // traffic ring
constexpr double kTimeLimit = 120.0;  // game seconds
constexpr float kStopRadius = 5.f;

struct DemoResult {
  float distance = 0.f;
  float lapSeconds = 0.f;
  float endDistanceFromStart = 0.f;
  bool finished = false;
};

// Watches the demo car: slows it into its starting place after one lap, then ends the run.
class PackagesDemoDriver : public sp::Component {
  SP_COMPONENT(PackagesDemoDriver)
 public:
  sp::Ref<sp::CarController> car{"car"};
  sp::Ref<sp::AiCarController> driver{"driver"};
  float pathLength = 0.f;
  std::shared_ptr<DemoResult> result = std::make_shared<DemoResult>();

  void onStart() override {
    // The park creatures walk on a navigation mesh of the scene's ground and block.
    sp::NavMeshBuildSettings nav;
    nav.cellSize = 0.6f;
    nav.agentRadius = 0.4f;
    if (!sp::Navigation::of(engine()).buildFromScene(nav))
      sp::log::warn("Packages demo: no navigation mesh; the park creatures stand still");
    start_ = car->transform().position();
    cruiseSpeed_ = driver->cruiseSpeed;
    startTime_ = engine().time().time();
    // Not owned by this component, so the numbers are still there after the quit tears the
    // scene down.
    auto r = result;
    float perimeter = 8.f * kBlockHalf;
    engine().stateDump().addSection("packagesDemo", [r, perimeter] {
      return nlohmann::json{{"distance", r->distance},
                            {"blockPerimeter", perimeter},
                            {"lapSeconds", r->lapSeconds},
                            {"endDistanceFromStart", r->endDistanceFromStart},
                            {"finished", r->finished}};
    });
    sp::log::info("Packages demo: driving once around a block of perimeter ", perimeter, " m");
  }

  void onUpdate() override {
    if (done_) return;
    sp::CarController& c = *car;
    double elapsed = engine().time().time() - startTime_;
    float fromStart = sp::math::distance(c.transform().position(), start_);
    result->distance = c.odometer();
    result->lapSeconds = static_cast<float>(elapsed);
    result->endDistanceFromStart = fromStart;

    // The driven line cuts the corners, so a lap is a little shorter than the way-point loop.
    bool lapAlmostDone = c.odometer() > 0.8f * pathLength;
    if (lapAlmostDone && !stopping_) {
      // Come down to a crawl over the last metres.
      driver->cruiseSpeed = sp::math::clamp(fromStart * 0.35f, 2.5f, cruiseSpeed_);
      driver->cornerSpeed = std::min(driver->cornerSpeed, driver->cruiseSpeed);
      if (fromStart < 3.f) {
        stopping_ = true;
        driver->setEnabled(false);
        c.throttleInput = 0.f;
        c.steerInput = 0.f;
        c.brakeInput = 1.f;
      }
    }
    if (stopping_ && std::abs(c.speed()) < 0.05f) finish(true);
    if (elapsed >= kTimeLimit) finish(false);
  }

 private:
  void finish(bool stopped) {
    done_ = true;
    DemoResult& r = *result;
    r.finished = stopped && r.endDistanceFromStart <= kStopRadius && r.distance >= 8.f * kBlockHalf;
    if (r.finished) {
      sp::log::info("Packages demo: drove ", r.distance, " m around the block in ", r.lapSeconds,
                    " s and stopped ", r.endDistanceFromStart, " m from the start");
    } else {
      sp::log::error("Packages demo: lap not finished: ", r.distance, " m in ", r.lapSeconds,
                     " s, ", r.endDistanceFromStart, " m from the start");
    }
    engine().app().requestQuit();
  }

  Vec3 start_{0.f};
  float cruiseSpeed_ = 0.f;
  double startTime_ = 0.0;
  bool stopping_ = false;
  bool done_ = false;
};

void paint(sp::SceneObject& o, const Vec3& size, const sp::Vec4& color) {
  auto& r = o.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Box,
                                             std::make_shared<sp::Material>(o.name(), color));
  r.meshScale = size;
}

void addBoxObject(sp::Scene& scene, const char* name, const Vec3& center, const Vec3& size,
                  const sp::Vec4& color) {
  sp::SceneObject& o = scene.createObject(name);
  o.transform().setPosition(center);
  o.addComponent<sp::BoxCollider>(size);
  paint(o, size, color);
}

const Vec3 kCarSize{sp::car_tuning::kHullWidth, sp::car_tuning::kHullHeight,
                    sp::car_tuning::kHullLength};

// A square loop with its corners cut by two extra points, clockwise from above.
sp::WaypointContainer& addRing(sp::Scene& scene, const char* name, float half) {
  sp::SceneObject& o = scene.createObject(name);
  auto& ring = o.addComponent<sp::WaypointContainer>();
  const float cut = 10.f;
  const Vec3 pts[] = {
      {-half, 0, -half + cut}, {-half, 0, 0}, {-half, 0, half - cut},
      {-half + cut, 0, half},  {0, 0, half},  {half - cut, 0, half},
      {half, 0, half - cut},   {half, 0, 0},  {half, 0, -half + cut},
      {half - cut, 0, -half},  {0, 0, -half}, {-half + cut, 0, -half},
  };
  for (const Vec3& p : pts) ring.addPoint(p);
  return ring;
}

float loopLength(const sp::WaypointContainer& ring) {
  float len = 0.f;
  for (int i = 0; i < ring.count(); ++i)
    len += sp::math::distance(ring.point(i), ring.point(i + 1));
  return len;
}

sp::TemplateRef demoTrafficCarTemplate() {
  return sp::makeTemplate("TrafficCar", [](sp::SceneObject& o) {
    sp::addCar(o);
    auto& ai = o.addComponent<sp::AiCarController>();
    ai.cruiseSpeed = 9.f;
    paint(o, kCarSize, sp::Vec4(0.9f, 0.8f, 0.2f, 1.f));
    o.addComponent<sp::MinimapMarker>().color = sp::Vec4(0.9f, 0.8f, 0.2f, 1.f);
  });
}

}  // namespace

void buildPackagesDemoScene(sp::Scene& scene) {
  // The ground is a triangle mesh: wheel rays against one huge box lose precision.
  sp::SceneObject& ground = scene.createObject("Ground");
  const float g = 200.f;
  ground.addComponent<sp::MeshCollider>(
      std::vector<Vec3>{{-g, 0.f, -g}, {-g, 0.f, g}, {g, 0.f, g}, {g, 0.f, -g}},
      std::vector<int>{0, 1, 2, 0, 2, 3});
  auto& floor = ground.addComponent<sp::MeshRenderer>(
      sp::PrimitiveMesh::Plane,
      std::make_shared<sp::Material>("Ground", sp::Vec4(0.3f, 0.32f, 0.3f, 1.f)));
  floor.meshScale = Vec3(2.f * g, 1.f, 2.f * g);
  addBoxObject(scene, "Block", Vec3(0.f, 6.f, 0.f), Vec3(2.f * kBlockHalf, 12.f, 2.f * kBlockHalf),
               sp::Vec4(0.6f, 0.6f, 0.65f, 1.f));

  auto& road = addRing(scene, "BlockRoad", kRoadHalf);
  addRing(scene, "OuterRing", kOuterHalf);

  sp::SceneObject& car = scene.createObject("PoliceCar");
  car.setTag("Player");
  car.transform().setPosition(road.point(0) + Vec3(0.f, 0.9f, 0.f));
  car.transform().setRotation(sp::math::lookRotation(road.point(1) - road.point(0)));
  auto& controller = sp::addCar(car);
  auto& driver = car.addComponent<sp::AiCarController>();
  driver.container = &road;
  driver.currentWaypoint = 1;
  driver.cruiseSpeed = 14.f;
  driver.cornerSpeed = 8.f;
  paint(car, kCarSize, sp::Vec4(0.1f, 0.2f, 0.8f, 1.f));
  car.addComponent<sp::MinimapMarker>().color = sp::Vec4(0.2f, 0.4f, 1.f, 1.f);

  // Traffic rides with the car but only uses the outer ring, so the lap stays clear.
  sp::SceneObject& spawner = car.createChild("TrafficSpawner");
  auto& traffic = spawner.addComponent<sp::TrafficSpawner>();
  traffic.carTemplates = {demoTrafficCarTemplate()};
  traffic.maxCars = 3;
  traffic.minSpawnDistance = 50.f;
  traffic.maxSpawnDistance = 140.f;
  traffic.despawnDistance = 200.f;

  for (int i = 0; i < 4; ++i) {
    sp::SceneObject& c = scene.createObject("ParkCreature" + std::to_string(i));
    c.transform().setPosition(Vec3(140.f + 4.f * i, 0.f, 140.f));
    c.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
    sp::addRigidbody(c, 1.f, sp::BodyType::Kinematic);
    c.addComponent<sp::NavAgent>().radius = 0.4f;
    c.addComponent<sp::CreatureAI>().confidence = sp::Confidence::Coward;
  }

  sp::SceneObject& cam = scene.createObject("CarCamera");
  cam.addComponent<sp::Camera>();
  cam.addComponent<sp::CarCamera>().setPlayerCar(&controller);
  scene.createObject("Minimap").addComponent<sp::Minimap>().setFollowTarget(&car.transform());

  auto& watch = scene.createObject("DemoDriver").addComponent<PackagesDemoDriver>();
  watch.car = &controller;
  watch.driver = &driver;
  watch.pathLength = loopLength(road);
}

}  // namespace scenes
