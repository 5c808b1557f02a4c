// Build position 1: the title screen with its loading bar and status line; it loads the data
// and then the menu.
#include "menus/main/splash_script.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

sp::Text& label(sp::SceneObject& parent, const char* name, const char* text, sp::Vec2 at,
                sp::Vec2 size, int fontSize) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  auto& t = o.addComponent<sp::Text>(text);
  t.fontSize = fontSize;
  t.color = sp::Color::white();
  o.addComponent<sp::TextOutline>();
  return t;
}

}  // namespace

void buildSplashScene(sp::Scene& scene) {
  auto& canvasObj = scene.createObject("SplashCanvas");
  canvasObj.addComponent<sp::Canvas>();
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);

  // Title art: a night-blue backdrop with the police stripe and the name.
  auto& backdrop = canvasObj.createChild("Backdrop");
  backdrop.addComponent<sp::UiRect>(1280.f, 720.f);
  backdrop.addComponent<sp::Image>().color = sp::Color::rgb(0.04f, 0.07f, 0.16f);
  auto& stripe = canvasObj.createChild("Stripe");
  stripe.addComponent<sp::UiRect>(1280.f, 36.f).setLocalPositionScaled({0.f, 120.f});
  stripe.addComponent<sp::Image>().color = sp::Color::rgb(0.1f, 0.3f, 0.9f);
  label(canvasObj, "Title", "STEEL PATROL", {0.f, 40.f}, {900.f, 120.f}, 88);

  auto& status = label(canvasObj, "timepassStrings", "", {0.f, -180.f}, {900.f, 48.f}, 28);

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
