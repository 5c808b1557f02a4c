// The player's forms: the robot the level starts in and the police cars, one per car index,
// of which the chosen one waits inactive above the robot; their cameras and control groups.
#include "level/active_player_script.h"
#include "level/game_layers.h"
#include "level/local_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/gfx/gfx.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/car_tuning.h"
#include "platform/packages/character.h"
#include "platform/packages/minimap.h"
#include "root/global_game_manager.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

namespace {

using sp::Vec3;
using sp::Vec4;

void part(sp::SceneObject& parent, const char* name, sp::PrimitiveMesh mesh, const Vec3& at,
          const Vec3& size, const Vec4& color) {
  auto& o = parent.createChild(name);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<sp::MeshRenderer>(mesh, std::make_shared<sp::Material>(name, color));
  r.meshScale = size;
}

void policeRobotBody(sp::SceneObject& body) {
  const Vec4 blue{0.12f, 0.25f, 0.7f, 1.f}, white{0.92f, 0.93f, 0.95f, 1.f};
  const Vec4 dark{0.15f, 0.15f, 0.18f, 1.f}, light{0.3f, 0.8f, 1.f, 1.f};
  part(body, "LegLeft", sp::PrimitiveMesh::Box, {-0.22f, 0.45f, 0.f}, {0.26f, 0.9f, 0.3f}, dark);
  part(body, "LegRight", sp::PrimitiveMesh::Box, {0.22f, 0.45f, 0.f}, {0.26f, 0.9f, 0.3f}, dark);
  part(body, "Torso", sp::PrimitiveMesh::Box, {0.f, 1.2f, 0.f}, {0.8f, 0.7f, 0.45f}, blue);
  part(body, "Badge", sp::PrimitiveMesh::Box, {0.f, 1.3f, 0.24f}, {0.3f, 0.2f, 0.03f}, white);
  part(body, "ArmLeft", sp::PrimitiveMesh::Capsule, {-0.52f, 1.15f, 0.f}, {0.22f, 0.8f, 0.22f},
       white);
  part(body, "ArmRight", sp::PrimitiveMesh::Capsule, {0.52f, 1.15f, 0.f}, {0.22f, 0.8f, 0.22f},
       white);
  part(body, "Head", sp::PrimitiveMesh::Box, {0.f, 1.75f, 0.f}, {0.38f, 0.35f, 0.38f}, white);
  part(body, "Visor", sp::PrimitiveMesh::Box, {0.f, 1.78f, 0.2f}, {0.3f, 0.09f, 0.03f}, light);
  part(body, "SirenRed", sp::PrimitiveMesh::Box, {-0.1f, 1.97f, 0.f}, {0.12f, 0.08f, 0.12f},
       {1.f, 0.1f, 0.1f, 1.f});
  part(body, "SirenBlue", sp::PrimitiveMesh::Box, {0.1f, 1.97f, 0.f}, {0.12f, 0.08f, 0.12f},
       {0.1f, 0.3f, 1.f, 1.f});
}

void policeCarBody(sp::SceneObject& car) {
  const Vec4 white{0.93f, 0.93f, 0.95f, 1.f}, black{0.08f, 0.08f, 0.1f, 1.f};
  const float w = sp::car_tuning::kHullWidth, h = sp::car_tuning::kHullHeight,
              l = sp::car_tuning::kHullLength;
  part(car, "Hull", sp::PrimitiveMesh::Box, {0.f, 0.f, 0.f}, {w, h, l}, white);
  part(car, "Doors", sp::PrimitiveMesh::Box, {0.f, 0.f, 0.f}, {w + 0.02f, h * 0.5f, l * 0.45f},
       black);
  part(car, "Cabin", sp::PrimitiveMesh::Box, {0.f, h * 0.75f, -0.2f},
       {w * 0.85f, h * 0.6f, l * 0.45f}, black);
  part(car, "LightRed", sp::PrimitiveMesh::Box, {-0.25f, h * 1.1f, -0.2f}, {0.4f, 0.15f, 0.25f},
       {1.f, 0.1f, 0.1f, 1.f});
  part(car, "LightBlue", sp::PrimitiveMesh::Box, {0.25f, h * 1.1f, -0.2f}, {0.4f, 0.15f, 0.25f},
       {0.1f, 0.3f, 1.f, 1.f});
}

}  // namespace

void addPlayerForms(GameplayContext& ctx) {
  sp::Scene& scene = ctx.scene;
  // The forms' root comes on 0.01 s after the level starts (model selection), at a spawn point.
  auto& root = scene.createObject("Player");
  root.setActive(false);
  auto& spawn = root.addComponent<SetPlayerPositionBasedOnSpawnPoint>();
  for (const auto& r : scene.roots())
    if (r->name() == "PlayerSpawnPoints")
      for (const auto& c : r->children()) spawn.spawnPoints.emplace_back(&c->transform());
  root.createChild("Spawn");  // keeps the robot at sibling position 1

  auto& robot = root.createChild("PoliceRobot");
  robot.setTag("Player");
  robot.setLayer(layers::kPlayer);
  robot.setActive(false);
  sp::addCharacter(robot);
  robot.addComponent<sp::Animator>();
  robot.addComponent<ActivePlayerScript>();
  robot.addComponent<sp::MinimapMarker>().color = Vec4(0.2f, 0.5f, 1.f, 1.f);
  policeRobotBody(robot.createChild("Body"));
  ctx.robot = &robot;

  auto& robotCam = scene.createObject("RobotCamera");
  robotCam.addComponent<sp::Camera>();
  robotCam.setTag("MainCamera");
  auto& tpc = robotCam.addComponent<sp::ThirdPersonCamera>();
  tpc.target = &robot.transform();
  robot.getComponent<sp::ThirdPersonCharacter>()->cameraTransform = &robotCam.transform();
  ctx.robotCameraRig = &robotCam;

  auto* gm = GlobalGameManager::Instance();
  const int cars = std::max(1, gm && gm->carFactory
                                   ? static_cast<int>(gm->carFactory->allCarModelControllers.size())
                                   : 1);
  for (int i = 0; i < cars; ++i) {
    auto& car = root.createChild("PoliceCar" + std::to_string(i));
    car.setTag("Player");
    car.setLayer(layers::kPlayer);
    car.setActive(false);
    sp::addCar(car);
    car.addComponent<ActivePlayerScript>();
    car.addComponent<sp::MinimapMarker>().color = Vec4(0.2f, 0.5f, 1.f, 1.f);
    policeCarBody(car.createChild("Body"));
    ctx.policeCars.push_back(&car);
  }
  auto& carCam = scene.createObject("CarCamera");
  carCam.addComponent<sp::Camera>();
  carCam.addComponent<sp::CarCamera>();
  carCam.setActive(false);
  ctx.carCameraRig = &carCam;

  auto& mapObj = scene.createObject("Minimap");
  mapObj.addComponent<sp::Minimap>().setFollowTarget(&robot.transform());

  // Model selection: the robot (one model for every robot index here) and the car.
  auto& selector = scene.createObject("ModelSelector")
                       .addComponent<EnableSelectedTransformationVehicleAndRobot>();
  selector.robotCharacters = {sp::Ref<sp::SceneObject>(&robot)};
  const int robotIndex = gm ? gm->GetCurrentRobotIndex() : 0;
  // Every robot index shows the one robot model: the list repeats it up to the index.
  for (int i = 1; i <= robotIndex; ++i) selector.robotCharacters.emplace_back(&robot);

  // Robot controls group (walk and fight): the robot's camera rig.
  ctx.robotControls.push_back(&robotCam);
  ctx.carControls.push_back(&carCam);
}

}  // namespace scenes::gameplay
