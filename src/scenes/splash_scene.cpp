// Build position 1: the title screen with its loading bar and status line; it loads the data
// and then the menu.
#include "menus/main/splash_script.h"
#include "platform/core/engine.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/light.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenes/models/police_car_model.h"
#include "scenes/models/robot_model.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

sp::Text& splashLabel(sp::SceneObject& parent, const char* name, const char* text, sp::Vec2 at,
                      sp::Vec2 size, int fontSize) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  auto& t = o.addComponent<sp::Text>(text);
  t.fontSize = fontSize;
  t.color = sp::Color::white();
  o.addComponent<sp::TextOutline>();
  return t;
}

// The logo over the name: the first police car driving in from the left toward the first
// robot, both lit as the menu's stage lights its plate, seen side on.
void addSplashLogo(sp::Scene& scene) {
  sp::SceneObject& cam = scene.createObject("SplashCamera");
  auto& camera = cam.addComponent<sp::Camera>();
  camera.fieldOfView = 40.f;
  camera.backgroundColor = sp::Vec4(0.04f, 0.07f, 0.16f, 1.f);
  camera.drawSky = false;
  // Looking down past them, so the pair stands above the stripe and the name.
  cam.transform().setPosition({19.f, 1.2f, 0.f});
  cam.transform().setEulerAngles({12.5f, -90.f, 0.f});
  sp::SceneObject& sun = scene.createObject("SplashSun");
  sun.transform().setEulerAngles({40.f, -60.f, 0.f});
  sun.addComponent<sp::Light>(sp::LightType::Directional, sp::Vec4(1.f, 0.96f, 0.9f, 1.f), 1.1f);
  sp::SceneObject& fill = scene.createObject("SplashFillLight");
  fill.transform().setPosition({6.f, 4.f, 0.f});
  fill.addComponent<sp::Light>(sp::LightType::Point, sp::Vec4(0.5f, 0.6f, 1.f, 1.f), 1.2f, 20.f);
  sp::SceneObject& logo = scene.createObject("SplashLogo");
  sp::SceneObject& car = logo.createChild("LogoCar");
  car.transform().setLocalPosition({0.f, kPoliceCarRideHeight, -2.4f});
  buildPoliceCarModel(car, 0);
  sp::SceneObject& robot = logo.createChild("LogoRobot");
  robot.transform().setLocalPosition({0.f, 0.f, 2.6f});
  robot.transform().setLocalEulerAngles({0.f, 60.f, 0.f});
  buildRobotModel(robot, 0);
}

}  // namespace

void buildSplashScene(sp::Scene& scene) {
  auto& canvasObj = scene.createObject("SplashCanvas");
  canvasObj.addComponent<sp::Canvas>();
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);

  // Title art: the game's own police car and robot on a night-blue stage, the police stripe
  // and the name over them.
  addSplashLogo(scene);
  auto& stripe = canvasObj.createChild("Stripe");
  stripe.addComponent<sp::UiRect>(1280.f, 36.f).setLocalPositionScaled({0.f, 120.f});
  stripe.addComponent<sp::Image>().color = sp::Color::rgb(0.1f, 0.3f, 0.9f);
  splashLabel(canvasObj, "Title", "STEEL PATROL", {0.f, 40.f}, {900.f, 120.f}, 88);

  auto& status = splashLabel(canvasObj, "timepassStrings", "", {0.f, -180.f}, {900.f, 48.f}, 28);

  auto& bar = canvasObj.createChild("LoadingBar");
  bar.addComponent<sp::UiRect>(720.f, 22.f).setLocalPositionScaled({0.f, -240.f});
  bar.addComponent<sp::Image>().color = sp::Color::rgb(0.12f, 0.12f, 0.18f);
  auto& fill = bar.createChild("Fill");
  fill.addComponent<sp::UiRect>(720.f, 22.f);
  auto& fillImage = fill.addComponent<sp::Image>();
  fillImage.color = sp::Color::rgb(0.95f, 0.2f, 0.2f);
  fillImage.type = sp::ImageType::Filled;
  fillImage.fillMethod = sp::FillMethod::Horizontal;
  auto& slider = bar.addComponent<sp::Slider>();
  slider.interactable = false;
  slider.fillImage = &fillImage;
  slider.setRange(0.f, 1.f);
  slider.setValueWithoutNotify(0.f);

  auto& splash = scene.createObject("SplashScript").addComponent<SplashScript>();
  splash.timepassStrings = &status;
  splash.sld = &slider;
  // A run may go straight to another scene (the level, for automation).
  splash.levelName = scene.engine().settings().getString("splash.levelName", kMainMenuScene);
}

}  // namespace scenes
