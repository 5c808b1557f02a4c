// The menu's stage: the camera, the lights, a floor, the display plates with the catalog's
// cars and robots, the bike stand and the unlock pop-up's stand.
#include "career/global_game_manager.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/turntables/garage_rotation_script.h"
#include "menus/turntables/unlock_item_manager.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/police_car_model.h"
#include "scenes/models/robot_model.h"

namespace scenes::menu_scene {

namespace {

using sp::Vec3;
using sp::Vec4;

sp::SceneObject& plateObject(sp::SceneObject& parent, const std::string& name, Vec4 rim,
                             bool turning) {
  sp::SceneObject& p = parent.createChild(name);
  p.transform().setLocalPosition(kPlateSpot);
  models::addPart(p, "Disc", sp::PrimitiveMesh::Cylinder, {0.f, 0.05f, 0.f}, {4.6f, 0.1f, 4.6f},
                  models::flatMaterial(name + "Disc", Vec4(0.16f, 0.18f, 0.24f, 1.f)));
  models::addPart(p, "Rim", sp::PrimitiveMesh::Cylinder, {0.f, 0.02f, 0.f}, {4.9f, 0.06f, 4.9f},
                  models::glowMaterial(name + "Rim", rim));
  // A drag with the mouse turns it (in the window the mouse moves "Mouse X").
  if (turning) p.addComponent<GarageRotationScript>().axisName = "Mouse X";
  return p;
}

// One look per catalog index under `parent`, hidden; the menu shows one at a time.
std::vector<sp::SceneObject*> looks(sp::SceneObject& parent, const char* prefix, int count,
                                    bool cars, Vec3 offset) {
  std::vector<sp::SceneObject*> out;
  for (int i = 0; i < count; ++i) {
    sp::SceneObject& o = parent.createChild(prefix + std::to_string(i));
    o.transform().setLocalPosition(offset);
    if (cars)
      buildCarLook(o, i);
    else
      buildRobotLook(o, i);
    o.setActive(false);
    out.push_back(&o);
  }
  return out;
}

}  // namespace

void buildCarLook(sp::SceneObject& parent, int carIndex) {
  sp::SceneObject& car = parent.createChild("Car");
  car.transform().setLocalPosition({0.f, kPoliceCarRideHeight + 0.1f, 0.f});
  // Side on to the camera, nose to the right of the screen.
  car.transform().setLocalEulerAngles({0.f, 0.f, 0.f});
  buildPoliceCarModel(car, carIndex);
}

void buildRobotLook(sp::SceneObject& parent, int robotIndex) {
  sp::SceneObject& robot = parent.createChild("Robot");
  robot.transform().setLocalPosition({0.f, 0.1f, 0.f});
  // Facing the camera.
  robot.transform().setLocalEulerAngles({0.f, 90.f, 0.f});
  buildRobotModel(robot, robotIndex);
}

void addStage(sp::Scene& scene, Menu& menu) {
  Stage& s = menu.stage;
  sp::SceneObject& cam = scene.createObject("MenuCamera");
  auto& camera = cam.addComponent<sp::Camera>();
  camera.fieldOfView = 50.f;
  camera.backgroundColor = Vec4(0.05f, 0.08f, 0.17f, 1.f);
  cam.transform().setPosition({10.f, 2.2f, 0.f});
  cam.transform().setEulerAngles({8.f, -90.f, 0.f});
  s.camera = &camera;

  sp::SceneObject& sun = scene.createObject("MenuSun");
  sun.transform().setEulerAngles({45.f, -60.f, 0.f});
  sun.addComponent<sp::Light>(sp::LightType::Directional, Vec4(1.f, 0.96f, 0.9f, 1.f), 1.1f);
  sp::SceneObject& fill = scene.createObject("MenuFillLight");
  fill.transform().setPosition({5.f, 4.f, 0.f});
  fill.addComponent<sp::Light>(sp::LightType::Point, Vec4(0.5f, 0.6f, 1.f, 1.f), 1.2f, 20.f);

  sp::SceneObject& floor = scene.createObject("MenuFloor");
  auto& fr = floor.addComponent<sp::MeshRenderer>(
      sp::PrimitiveMesh::Plane, models::flatMaterial("MenuFloor", Vec4(0.1f, 0.12f, 0.18f, 1.f)));
  fr.meshScale = Vec3(60.f, 1.f, 60.f);

  // The unlock pop-up of the permanent canvas shows its car on this stand.
  // Left of the pop-up, where the plate stands (the plate hides while it shows).
  sp::SceneObject& unlock = plateObject(scene.createObject("UnlockStage"), "UnlockStand",
                                        Vec4(1.f, 0.8f, 0.2f, 1.f), true);
  unlock.transform().setLocalPosition({0.f, 0.f, -1.6f});
  unlock.setActive(false);
  s.unlockStand = &unlock;
  s.unlockCars = looks(unlock, "UnlockCar", menu.cars, true, {0.f, 0.f, 0.f});
  if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance(); p && p->unlockItemManager) {
    p->unlockItemManager->stand = &unlock;
    p->unlockItemManager->allCars.clear();
    for (auto* c : s.unlockCars) p->unlockItemManager->allCars.emplace_back(c);
  }
}

void addPlates(sp::SceneObject& parent, Menu& menu) {
  Stage& s = menu.stage;
  sp::SceneObject& plates = parent.createChild("GarageStage");
  s.plates = &plates;
  s.plate = &plateObject(plates, "Plate", Vec4(0.2f, 0.5f, 1.f, 1.f), false);
  s.carPlate = &plateObject(plates, "CarPlate", Vec4(1.f, 0.3f, 0.25f, 1.f), true);
  s.robotPlate = &plateObject(plates, "RobotPlate", Vec4(0.3f, 1.f, 0.5f, 1.f), true);
  // The main plate shows the equipped pair side by side.
  s.allCars = looks(*s.plate, "MenuCar", menu.cars, true, {0.f, 0.f, -0.9f});
  s.allRobots = looks(*s.plate, "MenuRobot", menu.robots, false, {-0.6f, 0.f, 1.5f});
  s.allCarsUI = looks(*s.carPlate, "GarageCar", menu.cars, true, {0.f, 0.f, 0.f});
  s.allRobotsUI = looks(*s.robotPlate, "HangarRobot", menu.robots, false, {0.f, 0.f, 0.f});
  for (auto* p : {s.plate, s.carPlate, s.robotPlate}) p->setActive(false);
}

sp::SceneObject& addBikeStand(sp::SceneObject& parent, Menu& menu) {
  sp::SceneObject& stand = plateObject(parent, "BikePlate", Vec4(1.f, 0.8f, 0.2f, 1.f), true);
  menu.stage.bikeStand = &stand.createChild("Bikes");
  menu.stage.bikeStand->transform().setLocalPosition({0.f, 0.1f, 0.f});
  return *menu.stage.bikeStand;
}

}  // namespace scenes::menu_scene
