// Escape and the back buttons: one step back from every screen and pop-up, the exit dialog
// only on the main panel; the shop pays into the sending screen's balance and returns there.
#include "menu_fixture.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace {

using menutest::kBar;
using menutest::kMain;
using menutest::MenuTest;

class WayBack : public MenuTest {
 protected:
  void escape() {
    sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
    frames();
  }
  bool showing(const std::string& path) {
    sp::SceneObject* o = sp::UiSystem::of(*engine).findByPath(path);
    return o && o->activeInHierarchy();
  }
  bool mainShowing() { return showing(std::string(kMain) + "PlayButton"); }
  std::string title() { return menuDump()["title"]; }
  ShopPanelHandler& shop() { return *PermenentUIPanelHandler::Instance()->shopPanel; }
};

TEST_F(WayBack, EscapeGoesOneStepBackFromEveryScreen) {
  struct Row {
    const char* screen;
    std::vector<std::string> clicks;  // from the main panel
    std::string showing;              // after them
    std::string backTo;               // after one Escape ("" = the main panel)
  };
  const std::string modes = "MenuCanvas/ModeScreen/";
  const std::string car = "CharacterSelectPanel/CarSelectCanvas/";
  const Row rows[] = {
      {"garage",
       {std::string(kBar) + "Button3"},
       std::string(menutest::kGarage) + "GaragePanel",
       ""},
      {"hangar",
       {std::string(kBar) + "Button2"},
       std::string(menutest::kGarage) + "RobotPanel",
       ""},
      {"turntables", {std::string(kMain) + "PlayButton"}, car + "SelectorMenu", ""},
      {"after select",
       {std::string(kMain) + "PlayButton", car + "SelectorMenu/SelectButton"},
       car + "SelectionEndMenu",
       car + "SelectorMenu"},
      {"modes", {std::string(kMain) + "ModesButton"}, modes + "CareerButton", ""},
      {"survival offer",
       {std::string(kMain) + "ModesButton", modes + "SurvivalGemsOffer"},
       modes + "UnlockModePanel",
       modes + "CareerButton"},
      {"career levels",
       {std::string(kMain) + "ModesButton", modes + "CareerButton"},
       "MenuCanvas/LevelScreen/BackButton",
       modes + "CareerButton"},
      {"thumbnails",
       {std::string(kMain) + "LevelsButton"},
       "MenuCanvas/LevelSelect/BackButton",
       ""},
      {"arena", {std::string(kMain) + "ArenaButton"}, "MenuCanvas/ArenaScreen/BackButton", ""},
      {"bikes", {std::string(kMain) + "BikesButton"}, "BikesScreen/BikesCanvas/BackButton", ""},
      {"shop",
       {std::string(kBar) + "Button1"},
       "PermenentUIPanelHandler/PermanentCanvas/ShopPanel",
       ""},
      {"unlock pop-up",
       {std::string(kMain) + "UnlockOffer/UnlockButton"},
       "PermenentUIPanelHandler/PermanentCanvas/UnlockItemManager/AllItemsPanel/RootPanel",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    ASSERT_TRUE(mainShowing());
    for (const auto& path : row.clicks) {
      ASSERT_TRUE(click(path)) << path;
      frames();
    }
    ASSERT_TRUE(showing(row.showing));
    escape();
    EXPECT_FALSE(showing(row.showing));
    EXPECT_TRUE(row.backTo.empty() ? mainShowing() : showing(row.backTo));
    EXPECT_FALSE(ui().exitPanel->activeSelf()) << "Escape asked to quit";
    for (int i = 0; i < 3 && !mainShowing(); ++i) escape();
    ASSERT_TRUE(mainShowing());
    EXPECT_EQ(title(), "Welcome Officer");
    EXPECT_FALSE(ui().exitPanel->activeSelf());
  }
  // On the main panel Escape asks, and again closes the question.
  escape();
  EXPECT_TRUE(ui().exitPanel->activeSelf());
  escape();
  EXPECT_FALSE(ui().exitPanel->activeSelf());
  EXPECT_FALSE(engine->app().quitRequested());
}

TEST_F(WayBack, TheShopFromTheGaragePaysCashAndItsXReturnsToTheGarage) {
  setGarageCoins(100);
  const int coinsFile = root().GetCurrentCoins();
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  ASSERT_TRUE(click(std::string(menutest::kGarage) + "GaragePanel/NextItemButton"));
  ASSERT_TRUE(click(std::string(menutest::kGarage) + "GaragePanel/BuyOrEquipButton"));
  ASSERT_TRUE(shop().object().activeSelf());
  EXPECT_EQ(title(), "Shop");
  EXPECT_EQ(menuDump()["shopPays"], "cash");
  frames();
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/CoinVideoOffer"));
  seconds(1.2);  // the stand-in's video
  EXPECT_EQ(state().getCurrentCoins(), 600);
  EXPECT_EQ(root().GetCurrentCoins(), coinsFile);
  EXPECT_EQ(menuDump()["currencyBar"]["money"], "600");
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/CloseButton"));
  EXPECT_FALSE(shop().object().activeSelf());
  EXPECT_TRUE(showing(std::string(menutest::kGarage) + "GaragePanel"));
  EXPECT_EQ(title(), "Car Garage");
  EXPECT_EQ(menuDump()["garage"]["car"], 1);
}

TEST_F(WayBack, TheShopsXOnTheMainPanelShowsThePlateAgain) {
  ASSERT_TRUE(click(std::string(kBar) + "Button1"));
  EXPECT_EQ(menuDump()["shopPays"], "coins");
  frames();  // the X is bound at the panel's first frame
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/CloseButton"));
  EXPECT_EQ(title(), "Welcome Officer");
  EXPECT_EQ(menuDump()["plate"]["car"], 0);
  EXPECT_EQ(menuDump()["plate"]["robot"], 0);
  EXPECT_TRUE(menuDump()["plate"]["shown"]);
}

TEST_F(WayBack, DoneAndNoThanksFromTheArenasShopReturnToTheArenaList) {
  ASSERT_TRUE(click(std::string(kMain) + "ArenaButton"));
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/Arena1"));
  setGarageCoins(0);
  for (const char* button : {"DoneButton", "NoThanksButton", "CloseButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(click("MenuCanvas/ArenaScreen/BuyButton"));
    ASSERT_TRUE(shop().object().activeSelf());
    EXPECT_EQ(menuDump()["shopPays"], "cash");
    frames();
    ASSERT_TRUE(click(std::string("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/") + button));
    EXPECT_FALSE(shop().object().activeSelf());
    EXPECT_TRUE(showing("MenuCanvas/ArenaScreen/BuyButton"));
    EXPECT_FALSE(mainShowing());
    EXPECT_FALSE(PermenentUIPanelHandler::Instance()->carStatsPanel->object().activeSelf());
  }
  // Its gem offer pays the gems, wherever it opened.
  const int gems = root().GetTotalGems();
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/BuyButton"));
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/GemVideoOffer"));
  seconds(1.2);
  EXPECT_EQ(root().GetTotalGems(), gems + 50);
}

}  // namespace
