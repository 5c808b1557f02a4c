// The garage menu: its root holds the plates and a canvas with the main panel, the car garage,
// the robot hangar and the bottom button bar.
#include "menus/currency/add_currency_buttons.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/currency/shop_script.h"
#include "menus/garage/garage_panel_handlers.h"
#include "menus/main/main_menu_offers.h"
#include "menus/main/main_menu_panel_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/main_ui_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/main/settings_panel.h"
#include "menus/messaging/pulsator.h"
#include "menus/messaging/text_styles.h"
#include "menus/messaging/ui_decorations.h"
#include "menus/turntables/garage_rotation_script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_relay.h"
#include "scenes/balance_tags.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/ui_build.h"

namespace scenes::menu_scene {

namespace {

using namespace scenes::ui;
using PanelType = MainMenuUIHandler::PanelType;

// Hangs a StyleApplier on the button's own object and sets its style. A component is added on each
// call, so call it once per button.
void styled(sp::Button& b, TextStyles style) {
  b.object().addComponent<StyleApplier>().myStyle = style;
}

// The currency bar of the global data: coins, gems, their video offers and the shop.
void addCurrencyBar(sp::SceneObject& parent) {
  sp::SceneObject& bar = panel(parent, "CurrencyBar", {400.f, 245.f}, {460.f, 56.f},
                               sp::Color::rgb(0.04f, 0.06f, 0.16f, 0.85f));
  auto& ui = bar.addComponent<CoinsAndGemsUI>();
  // The coins file's balances: coins (turntables, videos, daily reward) and gems (survival).
  balanceTag(bar, "CoinIcon", Balance::coins, {-205.f, 6.f}, 28.f);
  ui.coinsText =
      &label(bar, "CoinsText", "0", {-130.f, 0.f}, {78.f, 44.f}, 26, balanceColour(Balance::coins));
  clickButton(bar, "AddCoinsButton", "+", {-70.f, 0.f}, {40.f, 40.f}, kGreen, {}, 30)
      .object()
      .addComponent<AddCoinsButton>();
  balanceTag(bar, "GemIcon", Balance::gems, {-20.f, 6.f}, 28.f);
  ui.gemsText =
      &label(bar, "GemsText", "0", {50.f, 0.f}, {76.f, 44.f}, 26, balanceColour(Balance::gems));
  clickButton(bar, "AddGemsButton", "+", {110.f, 0.f}, {40.f, 40.f}, kGreen, {}, 30)
      .object()
      .addComponent<AddGemsButton>();
  sp::Button& open =
      clickButton(bar, "ShopButton", "SHOP", {185.f, 0.f}, {100.f, 44.f}, kPurple, {}, 22);
  open.object().addComponent<ShopButton>().shopBtnType = ShopBtnType::OPEN;
  auto& shop = bar.addComponent<ShopScript>();
  shop.shopUI.shopButtons.push_back(open.object().getComponent<ShopButton>());
  // The shop panel is the permanent canvas's.
  if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance(); p && p->shopPanel)
    shop.shopUI.shopPanel = &p->shopPanel->object();
}

sp::SceneObject& addMainPanel(sp::SceneObject& canvas, Menu& menu) {
  MainUIHandler& ui = *menu.ui;
  sp::SceneObject& p = widget(canvas, "MainPanel", {0.f, 0.f}, {1280.f, 720.f});
  auto& handler = p.addComponent<MainMenuPanelHandler>();
  menu.garage->mainMenuPanel = &handler;

  label(p, "Title", "STEEL PATROL", {-470.f, 250.f}, {340.f, 60.f}, 40,
        sp::Color::rgb(1.f, 0.85f, 0.3f))
      .object()
      .addComponent<StyleApplier>()
      .myStyle = TextStyles::HeadingStyleA;

  sp::Button& play = clickButton(
      p, "PlayButton", "PLAY", {-500.f, 160.f}, {240.f, 76.f}, kBlue,
      [&ui] { ui.mmpPlayButtonPressed(); }, 36);
  // A fill that keeps running over the button draws the eye to it.
  sp::Image& fillImage = fill(widget(play.object(), "Fill", {0.f, -34.f}, {240.f, 8.f}),
                              sp::Color::rgb(1.f, 0.85f, 0.3f));
  fillImage.type = sp::ImageType::Filled;
  fillImage.fillMethod = sp::FillMethod::Horizontal;
  fillImage.object().addComponent<ButtonFillTweener>();
  styled(play, TextStyles::ButtonStyleA);

  struct Entry {
    const char* name;
    const char* caption;
    float y;
  };
  const Entry column[] = {{"ModesButton", "MODES", 80.f},
                          {"LevelsButton", "LEVELS", 15.f},
                          {"ArenaButton", "ARENA", -50.f},
                          {"BikesButton", "BIKES", -115.f}};
  for (const Entry& e : column)
    styled(clickButton(p, e.name, e.caption, {-500.f, e.y}, {240.f, 56.f}, kGrey, {}, 26),
           TextStyles::ButtonStyleB);

  // Store and privacy pages.
  clickButton(
      p, "RateButton", "RATE", {-560.f, -175.f}, {110.f, 40.f}, kGrey,
      [&ui] { ui.mmpRateUsPressed(); }, 18);
  clickButton(
      p, "MoreGamesButton", "MORE GAMES", {-440.f, -175.f}, {120.f, 40.f}, kGrey,
      [&ui] { ui.mmpMoreGamesPressed(); }, 16);
  clickButton(
      p, "PrivacyButton", "PRIVACY", {-560.f, -222.f}, {110.f, 40.f}, kGrey,
      [&ui] { ui.mmpMPrivacyPolicyPressed(); }, 16);
  clickButton(
      p, "SettingsButton", "SETTINGS", {-440.f, -222.f}, {120.f, 40.f}, kGrey,
      [] {
        if (SettingsPanel* s = SettingsPanel::instance()) s->open();
      },
      16);

  addCurrencyBar(p);

  // Video offers: coins for a video, and a gift.
  sp::SceneObject& videos = widget(p, "VideoButtons", {0.f, 0.f}, {1.f, 1.f});
  // The bar's coin button is the one that listens for the reward; this offer asks through it.
  sp::Ref<AddCoinsButton> barCoins(
      p.findDescendant("CurrencyBar/AddCoinsButton")->getComponent<AddCoinsButton>());
  sp::Button& coinVideo = clickButton(
      videos, "CoinVideo", "FREE COINS", {-220.f, -222.f}, {170.f, 52.f}, kGold,
      [barCoins] {
        if (barCoins) barCoins->WatchVideo();
      },
      20);
  clickButton(
      videos, "GiftButton", "GIFT", {-40.f, -222.f}, {150.f, 52.f}, kRed,
      [&handler] { handler.achievementsButtonPressed(); }, 22);
  handler.mainMenuVideoButtons = {&coinVideo.object(), videos.findChild("GiftButton")};

  sp::SceneObject& unlock = widget(p, "UnlockOffer", {140.f, -222.f}, {1.f, 1.f});
  auto& unlockOffer = unlock.addComponent<UnlockOfferButton>();
  clickButton(
      unlock, "UnlockButton", "UNLOCK A CAR", {0.f, 0.f}, {180.f, 52.f}, kGreen,
      [&unlockOffer] { unlockOffer.pressed(); }, 20);

  sp::SceneObject& daily = widget(p, "DailyReward", {-40.f, 200.f}, {1.f, 1.f});
  auto& dailyOffer = daily.addComponent<DailyRewardButton>();
  sp::Button& dailyButton = clickButton(
      daily, "DailyRewardButton", "DAILY REWARD", {0.f, 0.f}, {220.f, 60.f}, kPurple,
      [&dailyOffer] { dailyOffer.pressed(); }, 22);
  dailyButton.object().addComponent<Pulsator>();
  dailyOffer.rewards = menu.dailyRewards;

  return p;
}

// Browse arrows, price label, markers, buy/select/next and three video offers.
template <class Handler>
Handler& addBrowsingPanel(sp::SceneObject& canvas, Menu& menu, const char* name, const char* title,
                          sp::SceneObject& plate) {
  sp::SceneObject& p = widget(canvas, name, {0.f, 0.f}, {1280.f, 720.f});
  auto& h = p.template addComponent<Handler>();
  MainMenuUIHandler& garage = *menu.garage;

  // Dragging here turns the model on the plate.
  sp::SceneObject& drag =
      panel(p, "DragArea", {-140.f, 10.f}, {520.f, 360.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.f));
  auto& relay = drag.addComponent<sp::EventRelay>();
  if (auto* turn = plate.getComponent<GarageRotationScript>()) turn->eventTrigger = &relay;

  label(p, "Heading", title, {-140.f, 230.f}, {500.f, 50.f}, 34, sp::Color::rgb(1.f, 0.85f, 0.3f));
  clickButton(
      p, "PreviousButton", "<", {-390.f, 10.f}, {70.f, 90.f}, kGrey,
      [&h] { h.navigationButotnClicked(-1); }, 44);
  clickButton(
      p, "NextItemButton", ">", {160.f, 10.f}, {70.f, 90.f}, kGrey,
      [&h] { h.navigationButotnClicked(1); }, 44);
  h.carPrice = &label(p, "CarPrice", "", {-140.f, -170.f}, {260.f, 60.f}, 26);
  sp::SceneObject& lockIcon = panel(p, "LockedImage", {-300.f, -170.f}, {40.f, 48.f}, kRed);
  label(lockIcon, "Caption", "LOCK", {0.f, 0.f}, {40.f, 20.f}, 10);
  h.lockedImage = &lockIcon;
  h.selectedImage = &panel(p, "SelectedImage", {20.f, -170.f}, {40.f, 40.f}, kGreen);
  h.selectedImage->setActive(false);  // the label says SELECTED
  h.buyButton =
      &clickButton(p, "BuyButton", "BUY", {-290.f, -250.f}, {150.f, 60.f}, kGold, [&garage] {
         garage.buttonPressed(6);
       }).object();
  h.selectButton =
      &clickButton(p, "SelectButton", "SELECT", {-140.f, -250.f}, {150.f, 60.f}, kGreen, [&garage] {
         garage.buttonPressed(7);
       }).object();
  clickButton(p, "NextButton", "NEXT", {10.f, -250.f}, {150.f, 60.f}, kBlue,
              [&garage] { garage.buttonPressed(8); });
  const char* offers[] = {"FREE GIFT", "BONUS GIFT", "VIDEO UNLOCK"};
  for (int i = 0; i < 3; ++i)
    h.allVideoAdButton.emplace_back(&clickButton(
                                         p, "VideoAd" + std::to_string(i), offers[i],
                                         {-550.f, 150.f - 70.f * static_cast<float>(i)},
                                         {160.f, 56.f}, kPurple,
                                         [&h, i] { h.videoAdButtonPressed(i); }, 18)
                                         .object());
  backStep(p, clickButton(p, "BackButton", "< BACK", {-540.f, -120.f}, {160.f, 56.f}, kRed,
                          [&garage] { garage.navigateBack(); }));
  p.setActive(false);
  return h;
}

void addBottomBar(sp::SceneObject& canvas, Menu& menu) {
  MainMenuUIHandler& garage = *menu.garage;
  sp::SceneObject& bar = panel(canvas, "BottomBar", {0.f, -318.f}, {1280.f, 84.f},
                               sp::Color::rgb(0.04f, 0.06f, 0.16f, 0.9f));
  const char* captions[] = {"PLAY", "SHOP", "ROBOTS", "CARS", "MORE GAMES", "RATE"};
  // The index is both the caption's place and the code sent to buttonPressed, so reordering the
  // captions changes what the presses mean. Centres are 170 apart: i = 3 gives -340 + 510 = 170.
  for (int i = 0; i < 6; ++i) {
    sp::Button& b = clickButton(
        bar, "Button" + std::to_string(i), captions[i],
        {-340.f + 170.f * static_cast<float>(i), 0.f}, {155.f, 60.f}, i == 0 ? kBlue : kGrey,
        [&garage, i] { garage.buttonPressed(i); }, 22);
    // Index 2 is ROBOTS and 3 is CARS. Both pointers must be set in this loop, because the lines
    // after it dereference them unchecked.
    if (i == 2) garage.robotButtonAnim = &b.object().addComponent<Pulsator>();
    if (i == 3) garage.carButtonAnim = &b.object().addComponent<Pulsator>();
  }
  // The pulses only run when asked for.
  garage.robotButtonAnim->setEnabled(false);
  garage.carButtonAnim->setEnabled(false);
  // The x values repeat the button centres from the loop above, 170 for CARS and 0 for ROBOTS, so
  // each arrow stands over its button; move them together. The pointer to member lets one body
  // fill both fields.
  for (auto [name, x, field] :
       {std::tuple{"CarHint", 170.f, &MainMenuUIHandler::bottomBarCarTutorial},
        std::tuple{"RobotHint", 0.f, &MainMenuUIHandler::bottomBarRobotTutorial}}) {
    sp::SceneObject& hint = panel(bar, name, {x, 62.f}, {40.f, 30.f}, kGold);
    label(hint, "Arrow", "V", {0.f, 0.f}, {40.f, 30.f}, 22);
    hint.setActive(false);
    garage.*field = &hint;
  }
  garage.bottomButtonBar = &bar;
}

}  // namespace

// Needs menu.ui from addMainCanvas. The plates come first because the stage's pointers are read
// below, and the panels come after menu.garage is set because their builders dereference it.
void addGarageMenu(sp::Scene& scene, Menu& menu) {
  sp::SceneObject& root = scene.createObject("MainMenuPanel");
  // This is the root over plates and canvas, not the "MainPanel" widget inside it. Other screens
  // hide and show it to switch the whole garage menu, models included.
  menu.mainMenuPanel = &root;
  addPlates(root, menu);
  sp::SceneObject& canvasObj = root.createChild("GarageMenuCanvas");
  canvasObj.addComponent<sp::Canvas>().sortOrder = 1;
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);
  auto& garage = canvasObj.addComponent<MainMenuUIHandler>();
  menu.garage = &garage;
  const Stage& s = menu.stage;
  garage.plate = s.plate;
  garage.carPlate = s.carPlate;
  garage.robotPlate = s.robotPlate;
  // The lists are copied as they stand now, so a model added to the stage afterwards does not
  // reach the handler.
  for (auto* o : s.allCars) garage.allCars.emplace_back(o);
  for (auto* o : s.allRobots) garage.allRobots.emplace_back(o);
  for (auto* o : s.allCarsUI) garage.allCarsUI.emplace_back(o);
  for (auto* o : s.allRobotsUI) garage.allRobotsUI.emplace_back(o);

  sp::SceneObject& main = addMainPanel(canvasObj, menu);
  auto& cars = addBrowsingPanel<GaragePanelHandlerCars>(canvasObj, menu, "GaragePanel",
                                                        "CAR GARAGE", *s.carPlate);
  // Only the car panel gets this button. It calls the car handler directly instead of sending a
  // code through buttonPressed.
  clickButton(
      cars.object(), "BuyOrEquipButton", "BUY OR EQUIP", {-140.f, -310.f}, {200.f, 50.f}, kGold,
      [&cars] { cars.selectCarPressed(); }, 20);
  auto& robots = addBrowsingPanel<GaragePanelHandlerRobots>(canvasObj, menu, "RobotPanel",
                                                            "ROBOT HANGAR", *s.robotPlate);
  garage.garagePanel = &cars;
  garage.robotSelectionPanel = &robots;
  // The main panel must stay first: addSelectionScreens takes allPanels[0] to find the buttons
  // that open its screens.
  garage.allPanels = {&main, &cars.object(), &robots.object()};
  addBottomBar(canvasObj, menu);
}

}  // namespace scenes::menu_scene
