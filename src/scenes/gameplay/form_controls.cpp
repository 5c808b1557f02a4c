// The forms' cameras and on-screen control groups. Each form's camera rig sits in its group
// (car rig in carstuff, robot rig in robotStuff, flight camera in flyControlData, bike camera
// in bikeData) at depth 1; the level camera at depth 0 draws only while every group is off (an
// animated transformation); the in-game UI camera of the unlock view at depth 5 draws over all.
#include <algorithm>

#include "career/global_game_manager.h"
#include "combat/weapons/fly_player_shooter.h"
#include "forms/camera_orbit.h"
#include "forms/car/car_radio_script.h"
#include "forms/car/update_camera_distance_during_boost.h"
#include "forms/flight/flight_view.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "forms/robot/lock_cam_if_moving.h"
#include "level/manager/active_camera.h"
#include "level/manager/game_layers.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/set_slider_value_based_on_health.h"
#include "platform/audio/audio_system.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/gfx.h"
#include "platform/packages/bike.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "scenes/gameplay/form_watch_camera.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/police_car_model.h"

namespace scenes::gameplay {

namespace {

using sp::Vec2;
using sp::Vec4;

constexpr float kFormCameraDepth = 1.f;
constexpr float kUnlockCameraDepth = 5.f;
// The active form's health bar: in the HUD's top row, right of the level's health and nitro,
// clear of the permanent title bar above it (levels show it too) and of the minimap.
constexpr Vec2 kFormHealthAt{275.f, 285.f};
// The unlock camera is placed relative to this point as well, so changing it moves the stand and
// its camera together.
const sp::Vec3 kShowroomPosition{0.f, -400.f, 0.f};
const Vec4 kShowroomPlate{0.2f, 0.6f, 0.9f, 1.f};
const Vec4 kFormBlue{0.12f, 0.3f, 0.75f, 0.9f};
const Vec4 kFormGreen{0.15f, 0.6f, 0.3f, 0.9f};
const Vec4 kFormOrange{0.85f, 0.45f, 0.1f, 0.9f};
const Vec4 kFormGrey{0.25f, 0.25f, 0.3f, 0.85f};

// Shared setup of the form rigs. They all get the same depth, so depth cannot decide between two
// of them; the rigs are told apart by which one is active.
sp::Camera& formCamera(sp::SceneObject& o) {
  auto& c = o.addComponent<sp::Camera>();
  c.depth = kFormCameraDepth;
  o.addComponent<ActiveCamera>();
  return c;
}

// Needs ctx.controls, which the HUD piece fills in earlier. The rectangle is 1280 by 720, so
// button offsets such as x = -560 stay inside its half width of 640.
sp::SceneObject& group(GameplayContext& ctx, const char* name) {
  auto& g = ctx.controls->createChild(name);
  g.addComponent<sp::UiRect>(1280.f, 720.f);
  return g;
}

// The in-game unlock view, from the car and the robot: the new rides the garage has.
void ridesButton(sp::SceneObject& group, Vec2 at) {
  hud::button(group, "RidesButton", "RIDES", at, {120.f, 56.f}, kFormGreen, [] {
    if (auto* l = LocalGameManager::instance()) l->showCharacterUnlockPanel();
  });
}

// A held button: `press` on touch, `release` on letting go.
sp::SceneObject& controlsHoldButton(sp::SceneObject& parent, const char* name, const char* text,
                                    Vec2 at, const Vec4& color, std::function<void()> press,
                                    std::function<void()> release, const char* inputButton = "") {
  sp::SceneObject& o = hud::button(parent, name, text, at, {110.f, 70.f}, color).object();
  auto& fire = o.addComponent<sp::FireButton>();
  fire.buttonName = inputButton;
  if (press) fire.onPress.add(std::move(press));
  if (release) fire.onRelease.add(std::move(release));
  return o;
}

sp::Slider& healthSlider(sp::SceneObject& parent, const char* name, Vec2 at, const Vec4& color) {
  sp::Image& fill = hud::bar(parent, name, at, {240.f, 18.f}, color);
  // hud::bar returns the inner fill image, so its parent is the bar's background object, and the
  // slider goes there. It is not interactable because it only displays a value.
  auto& s = fill.object().parent()->addComponent<sp::Slider>();
  s.interactable = false;
  s.fillImage = &fill;
  return s;
}

// The touch stick of the forms that walk or drive ("Horizontal" and "Vertical"), low on the
// left where the flying vehicle has its own.
constexpr Vec2 kStickAt{-380.f, -230.f};
void moveStick(sp::SceneObject& group) {
  hud::panel(group, "MoveStick", kStickAt, {200.f, 200.f}, Vec4(1.f, 1.f, 1.f, 0.12f))
      .addComponent<sp::TouchJoystick>();
}

// The buttons call this at each press instead of capturing a pointer, because the player managers
// are added by a later piece than the controls. The result can be null, so each caller checks it.
PlayerManager* pm() {
  return PlayerManager::instance();
}
PlayerStateManager* psm() {
  return PlayerStateManager::Instance();
}
// Goes through the state manager's flyBike at the time of the call, so FIRE acts on the vehicle
// set at that moment. Gives null when the manager, the vehicle or its shooter component is absent.
FlyPlayerShooter* shooter() {
  PlayerStateManager* m = psm();
  return m && m->flyBike ? m->flyBike->getComponent<FlyPlayerShooter>() : nullptr;
}

}  // namespace

void addFormCameras(GameplayContext& ctx) {
  sp::Scene& scene = ctx.scene;
  // Trees, street props, traffic, people and enemies between a follow camera and the player
  // fade; buildings pull the camera in.
  const std::uint32_t fadeLayers =
      sp::layerBit(layers::kCity) | sp::layerBit(layers::kEnemy) | sp::layerBit(layers::kScenery);
  auto& robotCam = scene.createObject("RobotCamera");
  formCamera(robotCam);
  robotCam.setTag("MainCamera");
  auto& tpc = robotCam.addComponent<sp::ThirdPersonCamera>();
  tpc.target = &ctx.robot->transform();
  tpc.fade.mask = fadeLayers;
  ctx.robot->getComponent<sp::ThirdPersonCharacter>()->cameraTransform = &robotCam.transform();
  robotCam.addComponent<LockCamIfMoving>().thirdPersonCamera = &tpc;
  ctx.robotCameraRig = &robotCam;
  ctx.robotControls.push_back(&robotCam);

  auto& carCam = scene.createObject("CarCamera");
  formCamera(carCam);
  carCam.addComponent<sp::CarCamera>().fade.mask = fadeLayers;
  carCam.addComponent<UpdateCameraDistanceDuringBoost>();
  carCam.setActive(false);
  ctx.carCameraRig = &carCam;
  ctx.carControls.push_back(&carCam);

  if (!ctx.flyBikes.empty()) {
    auto& flightCam = scene.createObject("FlightCamera");
    formCamera(flightCam);
    ctx.flightView = &flightCam.addComponent<FlightView>();
    ctx.flightView->fade.mask = fadeLayers;
    flightCam.setActive(false);
    ctx.flyControls.push_back(&flightCam);
  }
  if (ctx.bike) {
    auto& bikeCam = scene.createObject("BikeCamera");
    formCamera(bikeCam);
    ctx.bikeCamera = &bikeCam.addComponent<sp::BikeCamera>();
    ctx.bikeCamera->fade.mask = fadeLayers;
    bikeCam.setActive(false);
    ctx.bikeControls.push_back(&bikeCam);
  }

  auto& levelCam = scene.createObject("LevelCamera");
  ctx.levelCamera = &levelCam.addComponent<sp::Camera>();
  levelCam.addComponent<sp::AudioListener>();
  levelCam.addComponent<FormWatchCamera>();
  if (ctx.levelManager) ctx.levelManager->cam = ctx.levelCamera;

  // The unlock view: its own camera and canvas, shown while the camera is on. The camera
  // orbits a showroom stand far below the streets (right-drag turns it, the wheel zooms),
  // holding the catalog's next car after the one being driven.
  auto& stand = scene.createObject("UnlockShowroom");
  stand.transform().setPosition(kShowroomPosition);
  models::addPart(stand, "Plate", sp::PrimitiveMesh::Cylinder, {0.f, -0.05f, 0.f}, {5.f, 0.1f, 5.f},
                  models::glowMaterial("ShowroomPlate", kShowroomPlate));
  auto& standLight = stand.createChild("ShowroomLight");
  standLight.transform().setLocalPosition({0.f, 4.f, -2.f});
  standLight.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f), 2.f, 12.f);
  {
    auto* gm = GlobalGameManager::Instance();
    const int cars = std::max<int>(1, static_cast<int>(ctx.policeCars.size()));
    const int shown = ((gm ? gm->GetCurrentCarIndex() : 0) + 1) % cars;
    scenes::buildPoliceCarShell(stand.createChild("ShowroomCar"), shown);
  }
  auto& uiCam = scene.createObject("InGameUICamera");
  uiCam.transform().setPosition(kShowroomPosition + sp::Vec3(0.f, 1.5f, -6.f));
  uiCam.transform().setEulerAngles({12.f, 0.f, 0.f});
  ctx.ingameUICamera = &uiCam.addComponent<sp::Camera>();
  ctx.ingameUICamera->depth = kUnlockCameraDepth;
  ctx.ingameUICamera->backgroundColor = Vec4(0.08f, 0.1f, 0.16f, 1.f);
  auto& orbit = uiCam.addComponent<CameraOrbit>();
  orbit.target = &stand.transform();
  orbit.distance = 6.f;
  auto& view = uiCam.createChild("UnlockView");
  view.addComponent<sp::Canvas>().sortOrder = 50;
  view.addComponent<sp::UiRect>(1280.f, 720.f);
  hud::label(view, "UnlockTitle", "NEW RIDES IN THE GARAGE", {0.f, 120.f}, {700.f, 60.f}, 40);
  hud::button(view, "UnlockCloseButton", "CONTINUE", {0.f, -120.f}, {260.f, 64.f}, kFormGreen, [] {
    if (PlayerManager* m = pm()) m->closeUnlockView();
  });
  uiCam.setActive(false);
}

void addFormControls(GameplayContext& ctx) {
  const bool flight = !ctx.flyBikes.empty();
  const bool bike = ctx.bike != nullptr;

  // Car: robot (animated), fly, instant toggle, gas, boost, radio.
  auto& car = group(ctx, "CarControls");
  hud::button(car, "RobotButton", "ROBOT", {-560.f, -60.f}, {120.f, 64.f}, kFormBlue, [] {
    if (PlayerManager* m = pm()) m->TransformToRobotWoVideo();
  });
  if (flight)
    hud::button(car, "FlyButton", "FLY", {-560.f, -140.f}, {120.f, 64.f}, kFormOrange, [] {
      if (PlayerManager* m = pm()) m->TransformToFlyingCarWoVideo();
    });
  hud::button(car, "TransformButton", "T", {-560.f, 20.f}, {120.f, 64.f}, kFormGrey, [] {
    if (PlayerManager* m = pm()) m->TransforPlayer();
  });
  auto& gas =
      hud::button(car, "GasButton", "GAS", {240.f, -300.f}, {110.f, 90.f}, kFormGreen).object();
  auto& gasPedal = gas.addComponent<sp::GasButton>();
  if (ctx.levelManager) ctx.levelManager->newUI.gasButton = &gasPedal;
  controlsHoldButton(
      car, "NosButton", "NOS", {110.f, -300.f}, kFormOrange,
      [] {
        if (auto* l = LocalGameManager::instance()) l->NosPressed(true);
      },
      [] {
        if (auto* l = LocalGameManager::instance()) l->NosPressed(false);
      });
  sp::Button& radioButton =
      hud::button(car, "RadioButton", "RADIO", {-560.f, 100.f}, {120.f, 56.f}, kFormGrey);
  // The song's name low in the middle: clear of the title bar, the score and the buttons.
  auto& radioPanel = hud::panel(car, "RadioPanel", {-40.f, -200.f}, {300.f, 44.f},
                                Vec4(0.05f, 0.05f, 0.08f, 0.7f));
  sp::Text& song = hud::label(radioPanel, "SongText", "", {0.f, 0.f}, {280.f, 40.f}, 22);
  for (sp::SceneObject* c : ctx.policeCars)
    if (auto* radio = c->getComponent<CarRadioScript>()) {
      radio->songText = &song;
      radio->musicUIParent = &radioPanel;
      radio->changeMusicButton = &radioButton;
    }
  radioPanel.setActive(false);
  ridesButton(car, {-420.f, 100.f});
  moveStick(car);
  car.setActive(false);
  ctx.carControls.push_back(&car);

  // Robot: car (animated), bike, instant toggle (the level's transform button), the
  // character's jump, sprint, melee and power-up, its health.
  auto& robot = group(ctx, "RobotControls");
  hud::button(robot, "CarButton", "CAR", {-560.f, -60.f}, {120.f, 64.f}, kFormBlue, [] {
    if (PlayerManager* m = pm()) m->TransformToCarWoVideo();
  });
  if (bike)
    hud::button(robot, "BikeButton", "BIKE", {-560.f, -140.f}, {120.f, 64.f}, kFormOrange, [] {
      if (PlayerStateManager* m = psm()) m->TransFormToBike(false);
    });
  auto& toggle =
      hud::button(robot, "TransformButton", "T", {-560.f, 20.f}, {120.f, 64.f}, kFormGrey, [] {
        if (PlayerManager* m = pm()) m->TransforPlayer();
      }).object();
  if (ctx.levelManager) ctx.levelManager->transformButton = &toggle;
  ridesButton(robot, {-560.f, 100.f});
  moveStick(robot);
  controlsHoldButton(robot, "JumpButton", "JUMP", {240.f, -300.f}, kFormGreen, {}, {}, "Jump");
  controlsHoldButton(robot, "MeleeButton", "HIT", {110.f, -300.f}, kFormOrange, {}, {}, "Melee");
  controlsHoldButton(robot, "SprintButton", "RUN", {-20.f, -300.f}, kFormBlue, {}, {}, "Sprint");
  controlsHoldButton(robot, "PowerUpButton", "POWER", {-150.f, -300.f}, kFormGrey, {}, {},
                     "PowerUp");
  auto& robotHealth = ctx.robot->addComponent<SetSliderValueBasedOnHealth>();
  robotHealth.isRobot = true;
  robotHealth.healthSlider = &healthSlider(robot, "RobotHealthBar", kFormHealthAt, kFormBlue);
  ctx.robotControls.push_back(&robot);

  if (flight) {
    // Flying: land, robot, bike, wings, the stick, the vehicle's health (its guns and rocket
    // come with the weapons).
    auto& fly = group(ctx, "FlyControls");
    hud::button(fly, "LandButton", "LAND", {-560.f, 20.f}, {120.f, 64.f}, kFormGreen, [] {
      if (PlayerStateManager* m = psm()) m->TransformToNormalCar();
    });
    hud::button(fly, "RobotButton", "ROBOT", {-560.f, -60.f}, {120.f, 64.f}, kFormBlue, [] {
      if (PlayerStateManager* m = psm()) m->TransformToRobot();
    });
    if (bike)
      hud::button(fly, "BikeButton", "BIKE", {-560.f, -140.f}, {120.f, 64.f}, kFormOrange, [] {
        if (PlayerStateManager* m = psm()) m->TransFormToBike(true);
      });
    // The level's wing buttons belong to this group; they take turns.
    sp::Button* open = ctx.levelManager ? ctx.levelManager->newUI.openWingsButton.get() : nullptr;
    sp::Button* close = ctx.levelManager ? ctx.levelManager->newUI.closeWingsButton.get() : nullptr;
    if (open && close) {
      open->object().setParent(&fly, false);
      close->object().setParent(&fly, false);
      sp::SceneObject* o = &open->object();
      sp::SceneObject* c = &close->object();
      open->onClick.add(
          [o, c] {
            o->setActive(false);
            c->setActive(true);
          },
          open);
      close->onClick.add(
          [o, c] {
            c->setActive(false);
            o->setActive(true);
          },
          close);
      o->setActive(true);
      c->setActive(false);
    }
    auto& stick =
        hud::panel(fly, "PlaneStick", kStickAt, {200.f, 200.f}, Vec4(1.f, 1.f, 1.f, 0.12f));
    stick.addComponent<sp::PlaneStick>();
    sp::Image& health =
        hud::bar(fly, "FlightHealthBar", kFormHealthAt, {240.f, 18.f}, Vec4(0.9f, 0.3f, 0.2f, 1.f));
    if (ctx.flightView) ctx.flightView->health = &health;
    fly.setActive(false);
    ctx.flyControls.push_back(&fly);
  }

  if (bike) {
    // Bike: fly, robot, its health.
    auto& bk = group(ctx, "BikeControls");
    if (flight)
      hud::button(bk, "FlyButton", "FLY", {-560.f, -140.f}, {120.f, 64.f}, kFormOrange, [] {
        if (PlayerStateManager* m = psm()) m->TransformToFlyBike();
      });
    hud::button(bk, "RobotButton", "ROBOT", {-560.f, -60.f}, {120.f, 64.f}, kFormBlue, [] {
      if (PlayerStateManager* m = psm()) m->TransformToPlayer();
    });
    moveStick(bk);
    auto& bikeHealth = ctx.bike->addComponent<SetSliderValueBasedOnHealth>();
    bikeHealth.isBike = true;
    bikeHealth.healthSlider = &healthSlider(bk, "BikeHealthBar", kFormHealthAt, kFormOrange);
    bk.setActive(false);
    ctx.bikeControls.push_back(&bk);
  }
}

}  // namespace scenes::gameplay
