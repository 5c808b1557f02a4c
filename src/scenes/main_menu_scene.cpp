// The menu scene. Its screens come later; for now one panel says where the player is, and the
// managers it needs are those carried over from the first scene.
#include "frontend/play_button_click_sound.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_list.h"

namespace scenes {

void buildMainMenuScene(sp::Scene& scene) {
  auto& canvasObj = scene.createObject("MainMenuCanvas");
  canvasObj.addComponent<sp::Canvas>();
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);

  auto& panel = canvasObj.createChild("PlaceholderPanel");
  panel.addComponent<sp::UiRect>(640.f, 320.f);
  panel.addComponent<sp::Image>().color = sp::Color::rgb(0.06f, 0.1f, 0.22f);

  auto& title = panel.createChild("Title");
  title.addComponent<sp::UiRect>(600.f, 80.f).setLocalPositionScaled({0.f, 80.f});
  auto& t = title.addComponent<sp::Text>("MAIN MENU");
  t.fontSize = 48;
  t.color = sp::Color::white();

  auto& play = panel.createChild("PlayButton");
  play.addComponent<sp::UiRect>(240.f, 64.f).setLocalPositionScaled({0.f, -60.f});
  play.addComponent<sp::Image>().color = sp::Color::rgb(0.15f, 0.45f, 0.85f);
  play.addComponent<sp::Text>("PLAY").fontSize = 30;
  play.addComponent<sp::Button>();
  play.addComponent<PlayButtonClickSound>();

  addConsentPanel(scene);
  addMenuMessaging(scene);
}

}  // namespace scenes
