// The menu's main canvas with its screen controller, and the overlays above the screens: the
// exit dialog, the bonus notice, the rewarded-video notice and the loading panel.
#include "menus/main/main_ui_handler.h"
#include "menus/main/splash_script.h"
#include "menus/messaging/text_styles.h"
#include "platform/ui/canvas.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/ui_build.h"

namespace scenes::menu_scene {

namespace {

using namespace scenes::ui;

sp::SceneObject& dialog(sp::SceneObject& canvas, const char* name, const char* heading,
                        const char* content) {
  // Dims the screen below the title bar, which stays readable over every pop-up.
  sp::SceneObject& dim =
      panel(canvas, name, {0.f, -38.f}, {1280.f, 644.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.6f));
  sp::SceneObject& box =
      panel(dim, "Box", {0.f, 18.f}, {620.f, 340.f}, sp::Color::rgb(0.08f, 0.1f, 0.3f, 0.98f));
  label(box, "Heading", heading, {0.f, 110.f}, {580.f, 60.f}, 40, sp::Color::rgb(1.f, 0.85f, 0.3f))
      .object()
      .addComponent<StyleApplier>()
      .myStyle = TextStyles::HeadingStyleB;
  label(box, "Content", content, {0.f, 20.f}, {580.f, 90.f}, 24)
      .object()
      .addComponent<StyleApplier>()
      .myStyle = TextStyles::ContentStyleA;
  dim.setActive(false);
  return dim;
}

}  // namespace

// Sets menu.ui and menu.canvas, which the later builders dereference unchecked, so it has to run
// before the garage menu, the selection screens and the overlays.
void addMainCanvas(sp::Scene& scene, Menu& menu) {
  sp::SceneObject& canvasObj = scene.createObject("MenuCanvas");
  canvasObj.addComponent<sp::Canvas>();
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);
  menu.ui = &canvasObj.addComponent<MainUIHandler>();
  menu.canvas = &canvasObj;
}

void addOverlays(sp::Scene& scene, Menu& menu) {
  MainUIHandler& ui = *menu.ui;
  sp::SceneObject& canvasObj = scene.createObject("MenuOverlayCanvas");
  canvasObj.addComponent<sp::Canvas>().sortOrder = 8;  // above the screens, below messages
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);
  const sp::Vec4 green = sp::Color::rgb(0.2f, 0.65f, 0.3f);
  const sp::Vec4 red = sp::Color::rgb(0.8f, 0.2f, 0.2f);

  sp::SceneObject& exit = dialog(canvasObj, "ExitPanel", "LEAVING, OFFICER?",
                                 "The city still needs you. Quit the game?");
  sp::SceneObject& exitBox = *exit.findChild("Box");
  clickButton(exitBox, "YesButton", "YES", {-130.f, -100.f}, {200.f, 64.f}, red,
              [&ui] { ui.OnYesExit(); });
  backStep(exit,
           clickButton(exitBox, "NoButton", "NO", {130.f, -100.f}, {200.f, 64.f}, green,
                       [&ui] { ui.Exit(); }),
           back_layer::kDialog);
  ui.exitPanel = &exit;

  sp::SceneObject& bonus = dialog(canvasObj, "BonusPanel", "BONUS UNLOCKED!",
                                  "Level 1 cleared: a new car waits on the character screen.");
  backStep(bonus,
           clickButton(*bonus.findChild("Box"), "OkButton", "OK", {0.f, -100.f}, {200.f, 64.f},
                       green, [&bonus] { bonus.setActive(false); }),
           back_layer::kDialog);
  ui.BonusPanel = &bonus;

  sp::SceneObject& video =
      dialog(canvasObj, "RewardedVideoPanel", "THANK YOU!", "Your reward has been added.");
  backStep(video,
           clickButton(*video.findChild("Box"), "OkButton", "OK", {0.f, -100.f}, {200.f, 64.f},
                       green, [&ui] { ui.OnOkDisable(); }),
           back_layer::kDialog);
  ui.rewardeVideoPanel = &video;

  sp::SceneObject& loading = panel(canvasObj, "LoadingPanel", {0.f, 0.f}, {1280.f, 720.f},
                                   sp::Color::rgb(0.02f, 0.03f, 0.08f));
  auto& splash = loading.addComponent<NewSplash>();
  splash.timepassStrings = &label(loading, "Status", "LOADING", {0.f, 0.f}, {600.f, 80.f}, 48);
  loading.setActive(false);
  menu.loadingPanel = &loading;
}

}  // namespace scenes::menu_scene
