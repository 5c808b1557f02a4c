// "forms-showroom": every player model on a lit floor, to look at them in the window or in a
// screenshot. The police cars of every catalog car index stand in a row with their light
// bars running, the robots walk on the spot at rising speeds, the flying vehicle opens its
// wings, the bike waits with its rider and the transformation robot loops through
// "CarToRobot" and "RobotToCar". The setting "showroom.view" (cars, robots, flying, bike,
// transform; default all) picks the camera's view; "icon" shows only the car and the robot
// the game's icon is made of.
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"
#include "scenes/models/bike_model.h"
#include "scenes/models/flying_vehicle_model.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/police_car_model.h"
#include "scenes/models/robot_model.h"
#include "scenes/models/transformation_robot_model.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

using sp::Vec3;
using sp::Vec4;

constexpr int kShownCars = 6;

// Red and blue lamps take turns, as a light bar does when it has no controller of its own.
class ShowroomLightBar : public sp::Component {
  SP_COMPONENT(ShowroomLightBar)
 public:
  std::vector<sp::Ref<sp::Light>> red, blue;
  void onUpdate() override {
    bool redTurn = std::fmod(engine().time().time(), 0.6) < 0.3;
    for (auto& l : red)
      if (l) l->setEnabled(redTurn);
    for (auto& l : blue)
      if (l) l->setEnabled(!redTurn);
  }
};

// Holds a robot's animator at a walking speed.
class ShowroomWalker : public sp::Component {
  SP_COMPONENT(ShowroomWalker)
 public:
  sp::Ref<sp::Animator> animator{"animator"};
  float speed = 0.f;
  void onUpdate() override {
    if (animator) animator->setFloat("Speed", speed);
  }
};

// Plays the transformation in a loop, and opens and closes the wings in turn.
class ShowroomDirector : public sp::Component {
  SP_COMPONENT(ShowroomDirector)
 public:
  sp::Ref<sp::Animator> transformation{"transformation"};
  sp::Ref<sp::Animator> wings{"wings"};
  void onStart() override { startRoutine(run()); }

 private:
  sp::Routine run() {
    for (;;) {
      wings->setEnabled(true);
      wings->play("OpenWings");
      transformation->play("CarToRobot");
      co_await sp::wait(kCarToRobotClip + 1.f);
      transformation->play("RobotToCar");
      co_await sp::wait(kRobotToCarClip + 1.f);
      wings->setEnabled(true);
      wings->play("CloseWings");
      co_await sp::wait(1.f);
    }
  }
};

struct View {
  const char* name;
  Vec3 eye;
  Vec3 target;
};

const View kViews[] = {
    {"all", {0.f, 9.f, -17.f}, {0.f, 1.f, 4.f}},
    {"cars", {0.f, 4.5f, -9.f}, {0.f, 0.6f, 0.f}},
    {"robots", {0.f, 2.6f, 0.5f}, {0.f, 1.2f, 6.f}},
    {"flying", {-5.f, 3.5f, 5.f}, {-9.f, 1.8f, 11.f}},
    {"bike", {5.5f, 1.8f, 8.5f}, {8.f, 0.7f, 11.f}},
    {"transform", {2.f, 2.5f, 7.f}, {0.f, 1.2f, 12.f}},
};

// The game's icon (scripts/render-icons.py): the police car and the robot it turns into, on a
// key colour the script makes transparent.
constexpr Vec4 kIconKey{1.f, 0.f, 1.f, 1.f};

void buildIconView(sp::Scene& scene) {
  sp::SceneObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles(Vec3(40.f, 20.f, 0.f));
  sun.addComponent<sp::Light>(sp::LightType::Directional, Vec4(1.f, 0.97f, 0.9f, 1.f), 1.3f);
  sp::SceneObject& car = scene.createObject("PoliceCar0");
  car.transform().setPosition(Vec3(-0.7f, kPoliceCarRideHeight, -0.6f));
  car.transform().setEulerAngles(Vec3(0.f, 145.f, 0.f));
  buildPoliceCarModel(car, 0);
  sp::SceneObject& robot = scene.createObject("Robot0");
  robot.transform().setPosition(Vec3(1.2f, 0.f, 1.2f));
  robot.transform().setEulerAngles(Vec3(0.f, 200.f, 0.f));
  buildRobotModel(robot, 0);
  sp::SceneObject& cam = scene.createObject("IconCamera");
  auto& camera = cam.addComponent<sp::Camera>();
  // Orthographic: no sky is drawn, only the key colour.
  camera.orthographic = true;
  camera.orthographicSize = 2.55f;
  camera.backgroundColor = kIconKey;
  cam.transform().setPosition(Vec3(0.f, 3.6f, -7.5f));
  cam.transform().lookAt(Vec3(-0.15f, 1.05f, 0.3f));
}

}  // namespace

void buildFormsShowroomScene(sp::Scene& scene) {
  if (sp::Engine::get().settings().getString("showroom.view", "all") == "icon") {
    buildIconView(scene);
    return;
  }
  sp::SceneObject& floor = scene.createObject("Floor");
  auto& fr = floor.addComponent<sp::MeshRenderer>(
      sp::PrimitiveMesh::Plane, models::flatMaterial("Floor", Vec4(0.32f, 0.34f, 0.36f, 1.f)));
  fr.meshScale = Vec3(80.f, 1.f, 80.f);
  sp::SceneObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles(Vec3(50.f, 30.f, 0.f));
  sun.addComponent<sp::Light>(sp::LightType::Directional, Vec4(1.f, 0.97f, 0.9f, 1.f), 1.1f);

  auto& bars = scene.createObject("LightBars").addComponent<ShowroomLightBar>();
  for (int i = 0; i < kShownCars; ++i) {
    sp::SceneObject& car = scene.createObject("PoliceCar" + std::to_string(i));
    car.transform().setPosition(Vec3((i - 2.5f) * 2.6f, kPoliceCarRideHeight, 0.f));
    car.transform().setEulerAngles(Vec3(0.f, 180.f + (i - 2.5f) * 8.f, 0.f));
    PoliceCarModel m = buildPoliceCarModel(car, i);
    for (sp::Light* l : m.redLights) bars.red.emplace_back(l);
    for (sp::Light* l : m.blueLights) bars.blue.emplace_back(l);
  }
  for (int i = 0; i < kShownCars; ++i) {
    sp::SceneObject& robot = scene.createObject("Robot" + std::to_string(i));
    robot.transform().setPosition(Vec3((i - 2.5f) * 1.4f, 0.f, 6.f));
    robot.transform().setEulerAngles(Vec3(0.f, 180.f, 0.f));
    RobotModel m = buildRobotModel(robot, i);
    auto& walk = robot.addComponent<ShowroomWalker>();
    walk.animator = m.animator;
    walk.speed = 1.5f * i;
  }

  sp::SceneObject& flyer = scene.createObject("FlyingVehicle");
  flyer.transform().setPosition(Vec3(-9.f, 1.8f, 11.f));
  flyer.transform().setEulerAngles(Vec3(0.f, 150.f, 0.f));
  FlyingVehicleModel fm = buildFlyingVehicleModel(flyer, 1);

  sp::SceneObject& bike = scene.createObject("Bike");
  bike.transform().setPosition(Vec3(8.f, 0.f, 11.f));
  bike.transform().setEulerAngles(Vec3(0.f, 240.f, 0.f));
  buildBikeModel(bike, 0);

  sp::SceneObject& tr = scene.createObject("TransformationRobot");
  tr.transform().setPosition(Vec3(0.f, 0.f, 12.f));
  tr.transform().setEulerAngles(Vec3(0.f, 140.f, 0.f));
  TransformationRobotModel tm = buildTransformationRobotModel(tr, 0, 0);

  auto& director = scene.createObject("Director").addComponent<ShowroomDirector>();
  director.transformation = tm.animator;
  director.wings = fm.wingAnimator;

  sp::SceneObject& cam = scene.createObject("ShowroomCamera");
  auto& camera = cam.addComponent<sp::Camera>();
  camera.fieldOfView = 55.f;
  std::string want = sp::Engine::get().settings().getString("showroom.view", "all");
  const View* view = &kViews[0];
  for (const View& v : kViews)
    if (want == v.name) view = &v;
  cam.transform().setPosition(view->eye);
  cam.transform().lookAt(view->target);
}

}  // namespace scenes
