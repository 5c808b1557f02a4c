// The permanent canvas of the first scene: the title and currency bar, the stats panel and the
// loading screen that every menu panel shares. It sits above every scene canvas and below the
// pop-up messages and the gift.
#include "frontend/hud_panel_handler.h"
#include "frontend/permenent_ui_panel_handler.h"
#include "frontend/stats_panel.h"
#include "platform/ui/canvas.h"
#include "scenes/scene_list.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using namespace scenes::ui;

const sp::Vec4 kBarColour = sp::Color::rgb(0.05f, 0.08f, 0.2f, 0.92f);
const sp::Vec4 kGold = sp::Color::rgb(1.f, 0.82f, 0.2f);

HudPanelHandler& addHud(sp::SceneObject& canvas) {
  sp::SceneObject& holder = widget(canvas, "Hud", {0.f, 0.f}, {1.f, 1.f});
  auto& hud = holder.addComponent<HudPanelHandler>();

  sp::SceneObject& titleBar = panel(holder, "HudPanel", {0.f, 322.f}, {1280.f, 76.f}, kBarColour);
  sp::Button& back = button(titleBar, "BackButton", "< BACK", {-560.f, 0.f}, {140.f, 56.f},
                            sp::Color::rgb(0.7f, 0.2f, 0.2f));
  back.addListener([&hud] { hud.backButtonPressed(); });
  hud.windowTitle = &label(titleBar, "WindowTitle", "", {-300.f, 0.f}, {360.f, 60.f}, 34);
  panel(titleBar, "CoinIcon", {90.f, 0.f}, {36.f, 36.f}, kGold);
  hud.coinText = &label(titleBar, "CoinText", "0", {170.f, 0.f}, {120.f, 50.f}, 28, kGold);
  panel(titleBar, "FuelIcon", {250.f, 0.f}, {28.f, 40.f}, sp::Color::rgb(0.2f, 0.8f, 1.f));
  hud.fuelText = &label(titleBar, "FuelText", "0", {310.f, 0.f}, {90.f, 50.f}, 28);
  hud.carCoinsToGo = &label(titleBar, "CarCoinsToGo", "", {440.f, 0.f}, {170.f, 60.f}, 16);
  hud.robotCoinsToGo = &label(titleBar, "RobotCoinsToGo", "", {565.f, 0.f}, {150.f, 60.f}, 16);
  hud.hudPanel = &titleBar;
  hud.backButton = &back.object();

  sp::SceneObject& power = panel(holder, "PowerPanel", {0.f, 262.f}, {300.f, 26.f}, kBarColour);
  hud.powerPanelFiller =
      &bar(power, "Filler", {0.f, 0.f}, {280.f, 14.f}, sp::Color::rgb(0.2f, 0.8f, 1.f));
  hud.powerPanel = &power;
  // The bar shows from the menu on.
  titleBar.setActive(false);
  power.setActive(false);
  return hud;
}

StatsPanel& addStatsPanel(sp::SceneObject& canvas) {
  sp::SceneObject& o = panel(canvas, "CarStatsPanel", {470.f, -40.f}, {300.f, 380.f},
                             sp::Color::rgb(0.04f, 0.06f, 0.16f, 0.85f));
  auto& stats = o.addComponent<StatsPanel>();
  stats.carName = &label(o, "CarName", "", {0.f, 160.f}, {280.f, 44.f}, 28, kGold);
  const char* carDials[] = {"Power", "Durability", "Speed", "Nitro"};
  const char* robotDials[] = {"Energy", "Ammo", "Fire Rate", "Speed"};
  sp::Ref<sp::Image>* car[] = {&stats.powerSprite, &stats.durabilitySprite, &stats.speedSprite,
                               &stats.nitroSprite};
  sp::Ref<sp::Image>* robot[] = {&stats.powerSprite_R, &stats.durabilitySprite_R,
                                 &stats.speedSprite_R, &stats.nitroSprite_R};
  label(o, "CarHeading", "CAR", {0.f, 120.f}, {280.f, 30.f}, 20);
  label(o, "RobotHeading", "ROBOT", {0.f, -30.f}, {280.f, 30.f}, 20);
  for (int i = 0; i < 4; ++i) {
    float y = 90.f - 28.f * static_cast<float>(i);
    label(o, std::string("CarLabel") + std::to_string(i), carDials[i], {-85.f, y}, {110.f, 24.f},
          16);
    *car[i] = &bar(o, std::string(carDials[i]) + "Dial", {60.f, y}, {160.f, 14.f},
                   sp::Color::rgb(0.95f, 0.35f, 0.25f));
    float ry = -60.f - 28.f * static_cast<float>(i);
    label(o, std::string("RobotLabel") + std::to_string(i), robotDials[i], {-85.f, ry},
          {110.f, 24.f}, 16);
    *robot[i] = &bar(o, std::string(robotDials[i]) + "Dial_R", {60.f, ry}, {160.f, 14.f},
                     sp::Color::rgb(0.3f, 0.6f, 1.f));
  }
  o.setActive(false);
  return stats;
}

sp::SceneObject& addLoadingScreen(sp::SceneObject& canvas) {
  sp::SceneObject& o = panel(canvas, "LoadingScreen", {0.f, 0.f}, {1280.f, 720.f},
                             sp::Color::rgb(0.02f, 0.03f, 0.08f));
  label(o, "Caption", "LOADING...", {0.f, 0.f}, {600.f, 80.f}, 48);
  o.setActive(false);
  return o;
}

}  // namespace

void addPermanentUi(sp::Scene& scene) {
  sp::SceneObject& root = scene.createObject("PermenentUIPanelHandler");
  auto& handler = root.addComponent<PermenentUIPanelHandler>();
  sp::SceneObject& canvasObj = root.createChild("PermanentCanvas");
  canvasObj.addComponent<sp::Canvas>().sortOrder = 5;  // above scene canvases, below messages
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);

  handler.hud = &addHud(canvasObj);
  handler.carStatsPanel = &addStatsPanel(canvasObj);
  handler.loadingScreen = &addLoadingScreen(canvasObj);
}

}  // namespace scenes
