// The permanent canvas of the first scene: the title and currency bar, the stats panel and the
// loading screen that every menu panel shares. It sits above every scene canvas and below the
// pop-up messages and the gift.
#include "menus/currency/shop_panel_handler.h"
#include "menus/currency/shop_script.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/messaging/text_styles.h"
#include "menus/turntables/unlock_item_manager.h"
#include "platform/ui/canvas.h"
#include "scenes/balance_tags.h"
#include "scenes/scene_list.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using namespace scenes::ui;

const sp::Vec4 kBarColour = sp::Color::rgb(0.05f, 0.08f, 0.2f, 0.92f);
const sp::Vec4 kPermanentGold = sp::Color::rgb(1.f, 0.82f, 0.2f);

HudPanelHandler& addHud(sp::SceneObject& canvas) {
  sp::SceneObject& holder = widget(canvas, "Hud", {0.f, 0.f}, {1.f, 1.f});
  auto& hud = holder.addComponent<HudPanelHandler>();

  sp::SceneObject& titleBar = panel(holder, "HudPanel", {0.f, 322.f}, {1280.f, 76.f}, kBarColour);
  sp::Button& back = button(titleBar, "BackButton", "< BACK", {-560.f, 0.f}, {140.f, 56.f},
                            sp::Color::rgb(0.7f, 0.2f, 0.2f));
  back.addListener([&hud] { hud.backButtonPressed(); });
  hud.windowTitle = &label(titleBar, "WindowTitle", "", {-300.f, 0.f}, {360.f, 60.f}, 34);
  // The saved game state's balances: cash (garage, arena, unlock pop-up) and nitro.
  balanceTag(titleBar, "CashIcon", Balance::cash, {80.f, 8.f}, 30.f);
  // Each number clear of the captions under the icons.
  hud.coinText = &label(titleBar, "CoinText", "0", {165.f, 0.f}, {100.f, 50.f}, 28,
                        balanceColour(Balance::cash));
  balanceTag(titleBar, "NitroIcon", Balance::nitro, {245.f, 8.f}, 30.f);
  hud.fuelText = &label(titleBar, "FuelText", "0", {315.f, 0.f}, {70.f, 50.f}, 28,
                        balanceColour(Balance::nitro));
  hud.carCoinsToGo = &label(titleBar, "CarCoinsToGo", "", {430.f, 0.f}, {150.f, 60.f}, 16);
  hud.robotCoinsToGo = &label(titleBar, "RobotCoinsToGo", "", {570.f, 0.f}, {128.f, 60.f}, 16);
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
  stats.carName = &label(o, "CarName", "", {0.f, 160.f}, {280.f, 44.f}, 28, kPermanentGold);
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

ShopPanelHandler& addShopPanel(sp::SceneObject& canvas) {
  sp::SceneObject& o = panel(canvas, "ShopPanel", {0.f, -10.f}, {760.f, 520.f},
                             sp::Color::rgb(0.06f, 0.09f, 0.24f, 0.97f));
  auto& shop = o.addComponent<ShopPanelHandler>();
  // Dims and blocks the screen behind it (below the title bar) while it shows.
  panel(o, "Dim", {0.f, -28.f}, {1280.f, 644.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.45f));
  label(o, "Heading", "SHOP", {0.f, 215.f}, {600.f, 60.f}, 44, kPermanentGold);
  shop.contentText = &label(o, "Content", "Short of coins, officer? Grab some here.", {0.f, 160.f},
                            {700.f, 40.f}, 24);
  sp::Button& coins = button(o, "CoinVideoOffer", "WATCH VIDEO\n+500 COINS", {-170.f, 50.f},
                             {280.f, 110.f}, sp::Color::rgb(0.8f, 0.6f, 0.1f), 24);
  shop.coinOfferText = coins.object().getComponent<sp::Text>();
  coins.addListener([&shop] { shop.coinVideoPressed(); });
  button(o, "GemVideoOffer", "WATCH VIDEO\n+50 GEMS", {170.f, 50.f}, {280.f, 110.f},
         sp::Color::rgb(0.2f, 0.6f, 0.9f), 24)
      .addListener([&shop] { shop.gemVideoPressed(); });
  button(o, "DoubleButton", "DOUBLE OR NOTHING", {0.f, -80.f}, {380.f, 70.f},
         sp::Color::rgb(0.75f, 0.2f, 0.6f))
      .addListener([&shop] { shop.doubleOrNothingButtonPressed(); });
  button(o, "DoneButton", "DONE", {-130.f, -190.f}, {220.f, 70.f}, sp::Color::rgb(0.2f, 0.7f, 0.3f))
      .addListener([&shop] { shop.doneButtonPressed(); });
  button(o, "NoThanksButton", "NO THANKS", {130.f, -190.f}, {220.f, 70.f},
         sp::Color::rgb(0.45f, 0.45f, 0.5f))
      .addListener([&shop] { shop.noThanksButtonPressed(); });
  sp::Button& close = button(o, "CloseButton", "X", {345.f, 225.f}, {56.f, 56.f},
                             sp::Color::rgb(0.7f, 0.15f, 0.15f));
  close.object().addComponent<ShopButton>().shopBtnType = ShopBtnType::CLOSE;
  backStep(o, close, back_layer::kPopup);
  auto& script = o.addComponent<ShopScript>();
  script.shopUI.shopPanel = &o;
  script.shopUI.shopButtons.push_back(close.object().getComponent<ShopButton>());
  o.setActive(false);
  return shop;
}

UnlockItemManager& addUnlockPopup(sp::SceneObject& canvas) {
  sp::SceneObject& holder = widget(canvas, "UnlockItemManager", {0.f, 0.f}, {1.f, 1.f});
  auto& unlock = holder.addComponent<UnlockItemManager>();
  // Below the title bar, like every pop-up.
  sp::SceneObject& all = panel(holder, "AllItemsPanel", {0.f, -38.f}, {1280.f, 644.f},
                               sp::Color::rgb(0.f, 0.f, 0.f, 0.55f));
  sp::SceneObject& root = panel(all, "RootPanel", {300.f, 18.f}, {520.f, 480.f},
                                sp::Color::rgb(0.06f, 0.09f, 0.24f, 0.97f));
  unlock.windowTitle =
      &label(root, "WindowTitle", "", {0.f, 200.f}, {480.f, 56.f}, 36, kPermanentGold);
  sp::SceneObject& carPanel = widget(root, "CarPanel", {0.f, 40.f}, {480.f, 220.f});
  const char* names[] = {"Engine", "Speed", "Grip", "Acceleration"};
  sp::Ref<sp::Image>* carBars[] = {&unlock.carFillBarA, &unlock.carFillBarB, &unlock.carFillBarC,
                                   &unlock.carFillBarD};
  sp::SceneObject& robotPanel = widget(root, "RobotPanel", {0.f, 40.f}, {480.f, 220.f});
  const char* robotNames[] = {"Energy", "Ammo", "Fire Rate", "Speed"};
  sp::Ref<sp::Image>* robotBars[] = {&unlock.robotFillBarA, &unlock.robotFillBarB,
                                     &unlock.robotFillBarC, &unlock.robotFillBarD};
  for (int i = 0; i < 4; ++i) {
    float y = 70.f - 45.f * static_cast<float>(i);
    label(carPanel, std::string("Label") + names[i], names[i], {-140.f, y}, {160.f, 30.f}, 20);
    *carBars[i] = &bar(carPanel, std::string(names[i]) + "Bar", {70.f, y}, {240.f, 18.f},
                       sp::Color::rgb(0.95f, 0.35f, 0.25f));
    label(robotPanel, std::string("Label") + robotNames[i], robotNames[i], {-140.f, y},
          {160.f, 30.f}, 20);
    *robotBars[i] = &bar(robotPanel, std::string(robotNames[i]) + "Bar", {70.f, y}, {240.f, 18.f},
                         sp::Color::rgb(0.3f, 0.6f, 1.f));
  }
  // The price and the balance it takes, before the button takes it.
  balanceTag(root, "PriceIcon", Balance::cash, {-110.f, -70.f}, 30.f);
  unlock.priceText =
      &label(root, "PriceText", "", {30.f, -72.f}, {200.f, 40.f}, 28, balanceColour(Balance::cash));
  button(root, "UnlockButton", "UNLOCK & EQUIP", {0.f, -140.f}, {300.f, 60.f},
         sp::Color::rgb(0.2f, 0.7f, 0.3f))
      .addListener([&unlock] { unlock.unlockButtonPressed(); });
  sp::Button& back = button(root, "BackButton", "BACK", {0.f, -205.f}, {200.f, 56.f},
                            sp::Color::rgb(0.5f, 0.5f, 0.55f));
  back.addListener([&unlock] { unlock.backButtonPressed(); });
  backStep(root, back, back_layer::kPopup);
  unlock.rootPanel = &root;
  unlock.allItemsPanel = &all;
  unlock.carPanel = &carPanel;
  unlock.robotPanel = &robotPanel;
  return unlock;
}

// A style for every text style value: headings in gold, content in white, buttons bold white.
void addStyles(sp::Scene& scene) {
  auto& styles = scene.createObject("GameUIStyleManager").addComponent<GameUIStyleManager>();
  const int sizes[] = {48, 36, 28, 24, 20, 16, 30, 26, 22};
  for (int i = 0; i < 9; ++i) {
    Style s;
    s.fontSize = sizes[i];
    s.fontColor = i < 3 ? kPermanentGold : sp::Color::white();
    s.ifOutline = true;
    s.outlineColor = sp::Color::rgb(0.f, 0.f, 0.f, 0.6f);
    s.ifShadow = i < 3;
    styles.styles.push_back(s);
  }
}

// Adds no handler of its own: the caller gets the bare object, to be switched on and off as a
// whole.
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
  handler.shopPanel = &addShopPanel(canvasObj);
  handler.unlockItemManager = &addUnlockPopup(canvasObj);
  addSettingsPanel(canvasObj);
  handler.loadingScreen = &addLoadingScreen(canvasObj);
  addStyles(scene);
}

}  // namespace scenes
