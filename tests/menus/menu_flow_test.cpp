// Clicks through "MainMenu" by object path, as a player would, into the levels.
#include "level/manager/time_script.h"
#include "menu_fixture.h"
#include "menus/levels/level_selection.h"

#include <nlohmann/json.hpp>
#include "level/manager/time_script.h"
#include "menu_fixture.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/turntables/unlock_item_manager.h"
#include "menus/turntables/yelk_selector_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/input/scripted_input.h"
#include "platform/packages/minimap.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace {

using menutest::kBar;
using menutest::kCarSide;
using menutest::kGarage;
using menutest::kMain;
using menutest::kRobotSide;
using menutest::MenuTest;

TEST_F(MenuTest, StartsOnTheMainPanelWithTheEquippedPairOnThePlate) {
  auto m = menuDump();
  EXPECT_EQ(m["state"], "MainMenu");
  EXPECT_EQ(m["title"], "Welcome Officer");
  EXPECT_EQ(m["visibleScreens"], nlohmann::json::array({"mainMenuPanel"}));
  EXPECT_EQ(m["plate"]["car"], 0);
  EXPECT_EQ(m["plate"]["robot"], 0);
  EXPECT_EQ(m["prefs"]["CurrentSelectedLevel"], 1);
  EXPECT_TRUE(m["labels"]["match"]);
  EXPECT_EQ(m["selectedCarKey"], "-1");
}

TEST_F(MenuTest, GarageBuyEquipHangarAndBack) {
  setGarageCoins(1500);                               // exactly the second car's price
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));  // CARS
  EXPECT_EQ(menuDump()["title"], "Car Garage");
  EXPECT_EQ(menuDump()["garage"]["car"], 0);
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/NextItemButton"));
  auto& cars = *garage().garagePanel;
  EXPECT_EQ(cars.currentBikeIndex, 1);
  EXPECT_EQ(cars.carPrice->text(), "1500 CASH\n BUY");
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/BuyButton"));
  EXPECT_EQ(state().getCurrentCoins(), 0);
  EXPECT_TRUE(state().isItemBought("vehicle_1"));
  EXPECT_EQ(cars.carPrice->text(), "OWNED");
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/SelectButton"));
  EXPECT_EQ(cars.carPrice->text(), "SELECTED");
  EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_1");
  EXPECT_EQ(garage().selectedCarKey, "1");
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/NextButton"));  // to the hangar
  EXPECT_EQ(menuDump()["title"], "Robot Hanger");
  EXPECT_EQ(menuDump()["currentPanel"], "robotPanel");
  ASSERT_TRUE(click(std::string(kGarage) + "RobotPanel/BackButton"));
  EXPECT_EQ(menuDump()["currentPanel"], "mainPanel");
  EXPECT_EQ(menuDump()["plate"]["car"], 1);  // the newly equipped car
}

TEST_F(MenuTest, CharacterScreensUnlockWithCoinsSelectBothAndNextLoadsTheLevel) {
  root().globalData->coins = 2500;  // exactly the second car item's price
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  frames();
  auto m = menuDump();
  EXPECT_EQ(m["state"], "CharacterSelect");
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/NextItemButton"));
  EXPECT_TRUE(carTable().isLocked());
  EXPECT_EQ(root().GetCurrentCarIndex(), 1);  // browsing a locked car still writes it
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/UnlockButton"));
  EXPECT_EQ(root().GetCurrentCoins(), 0);
  EXPECT_FALSE(carTable().isLocked());
  EXPECT_EQ(engine->prefs().getInt("The Avenger2", 0), 1);
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/SelectButton"));
  ASSERT_TRUE(click(std::string(kRobotSide) + "SelectorMenu/SelectButton"));
  EXPECT_NE(carTable().GlobalVariables->copy(), nullptr);
  ASSERT_TRUE(click(std::string(kRobotSide) + "SelectionEndMenu/NextButton"));
  frames();
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_EQ(root().GetCurrentCarIndex(), 1);
  EXPECT_EQ(root().GetCurrentRobotIndex(), 0);
}

TEST_F(MenuTest, CareerModeThenALevelLoadsTheLevelWithItsScoreTarget) {
  ASSERT_TRUE(click(std::string(kMain) + "ModesButton"));
  frames();
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/CareerButton"));
  frames();
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::CAREER));
  auto m = menuDump();
  EXPECT_EQ(m["visibleScreens"], nlohmann::json::array({"LevelScreen"}));
  EXPECT_EQ(m["levelScreen"]["buttons"].size(), 10u);
  // A fresh career: only level 1 open, and preselected.
  EXPECT_TRUE(m["levelScreen"]["buttons"][0]["clickable"]);
  EXPECT_FALSE(m["levelScreen"]["buttons"][1]["clickable"]);
  EXPECT_TRUE(m["levelScreen"]["buttons"][0]["selected"]);
  const std::string list = "MenuCanvas/LevelScreen/LevelList/LevelsContainer/";
  EXPECT_FALSE(click(list + "LevelButton2"));  // locked: not interactable
  EXPECT_EQ(scene(), "MainMenu");
  ASSERT_TRUE(click(list + "LevelButton1"));
  frames();
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_EQ(root().GetCurrentLevelNum(), 0);
  EXPECT_EQ(root().levelDetails->scoreToCollect, 400);
}

TEST_F(MenuTest, ArenaPlayLoadsTheArenaScene) {
  ASSERT_TRUE(click(std::string(kMain) + "ArenaButton"));
  auto m = menuDump();
  EXPECT_EQ(m["arenaScreen"]["key"], "0-0");
  EXPECT_TRUE(m["arenaScreen"]["play"]);
  EXPECT_FALSE(m["arenaScreen"]["buy"]);
  // Buy the third arena level ("levelAiNumber" 5) and play it.
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/Arena2"));
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/BuyButton"));
  EXPECT_EQ(root().selectedLevel, "0-2");
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/PlayButton"));
  frames(3);
  ASSERT_EQ(scene(), "GamePlay_Pelmo_New 2");
  auto level = engine->stateDump().dump()["level"];
  EXPECT_EQ(level["maximumEnemiesEnabledAtATime"], 5);
  int placed = 0;
  for (auto& e : level["liveEnemies"])
    if (e["name"].get<std::string>().rfind("PlacedEnemy", 0) == 0) ++placed;
  EXPECT_EQ(placed, 5);
  EXPECT_NEAR(level["activeForm"]["position"][0].get<float>(), -22.f,
              0.5f);  // the arena's spawn, not the city's
}

// From the main panel: ARENA, then PLAY for the first arena level.
class ArenaTest : public MenuTest {
 protected:
  void playTheArena() {
    ASSERT_TRUE(click(std::string(kMain) + "ArenaButton"));
    ASSERT_TRUE(click("MenuCanvas/ArenaScreen/PlayButton"));
    frames(3);
    ASSERT_EQ(scene(), "GamePlay_Pelmo_New 2");
  }
};

TEST_F(ArenaTest, TheArenasCountdownShowsOnItsHudAndFailsTheLevelWhenItRunsOut) {
  ASSERT_NO_FATAL_FAILURE(playTheArena());
  auto& ui = sp::UiSystem::of(*engine);
  auto* label = ui.findByPath("GameplayCanvas/GamePlayPanel/TimeScript/timeLeftText");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeInHierarchy());
  auto dump = engine->stateDump().dump();
  EXPECT_FALSE(dump.contains("missions"));  // a countdown without the missions
  EXPECT_NEAR(dump["level"]["countdown"]["time"].get<float>(), 180.f, 0.1f);
  EXPECT_EQ(dump["level"]["countdown"]["display"], "2:59");
  // Near its end (the same clock the 180 s run down to), one more second fails the level.
  ASSERT_NE(TimeScript::instance(), nullptr);
  TimeScript::instance()->ResetTime(0.5f);
  seconds(1.0);
  auto level = engine->stateDump().dump()["level"];
  EXPECT_EQ(level["screen"], "levelFail");
  EXPECT_EQ(level["levelFail"], "timeUp");
  EXPECT_EQ(level["countdown"]["display"], "0:0");
  EXPECT_TRUE(level["countdown"]["timeUp"]);
}

// Levels show the permanent title bar too (above the scene's canvases): nothing the level's
// canvas shows stands under it, and the minimap (drawn over every widget) stands below it.
TEST_F(ArenaTest, NothingOfTheLevelsHudStandsUnderTheTitleBar) {
  ASSERT_NO_FATAL_FAILURE(playTheArena());
  auto& ui = sp::UiSystem::of(*engine);
  auto* bar = ui.findByPath("PermenentUIPanelHandler/PermanentCanvas/Hud/HudPanel");
  auto* canvas = ui.findByPath("GameplayCanvas");
  ASSERT_TRUE(bar && canvas);
  EXPECT_TRUE(bar->activeInHierarchy());
  float barBottom = bar->getComponent<sp::UiRect>()->canvasRect().y;  // y up
  int checked = 0;
  std::vector<std::string> under;
  std::function<void(sp::SceneObject&)> walk = [&](sp::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* r = o.getComponent<sp::UiRect>();
    if (r && (o.getComponent<sp::Image>() || o.getComponent<sp::Text>() ||
              o.getComponent<sp::Minimap>())) {
      ++checked;
      const sp::PixelRect p = r->canvasRect();
      if (p.y + p.height > barBottom + 0.5f) under.push_back(o.path());
    }
    for (auto& c : o.children()) walk(*c);
  };
  walk(*canvas);
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(under.empty()) << testing::PrintToString(under);
  // The end screens stand clear of the bar's power panel too, which hangs below it.
  auto* power = ui.findByPath("PermenentUIPanelHandler/PermanentCanvas/Hud/PowerPanel");
  ASSERT_NE(power, nullptr);
  barBottom = power->getComponent<sp::UiRect>()->canvasRect().y;
  for (const char* name : {"LevelCompletePanel", "LevelFailPanel"}) {
    auto* screen = ui.findByPath(std::string("GameplayCanvas/") + name);
    ASSERT_NE(screen, nullptr) << name;
    screen->setActive(true);
    walk(*screen);
    screen->setActive(false);
  }
  EXPECT_TRUE(under.empty()) << testing::PrintToString(under);
  auto* map = ui.findByPath("GameplayCanvas/Minimap");
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->getComponent<sp::Minimap>(), nullptr);
}

TEST_F(MenuTest, EscapeTogglesTheExitDialogOnlyOnTheMainMenu) {
  auto escape = [&] {
    sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
    frames();
  };
  escape();
  EXPECT_TRUE(ui().exitPanel->activeSelf());
  escape();
  EXPECT_FALSE(ui().exitPanel->activeSelf());
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  escape();
  EXPECT_FALSE(ui().exitPanel->activeSelf());
  ui().showMainMenuPanel();
  escape();
  ASSERT_TRUE(click("MenuOverlayCanvas/ExitPanel/Box/YesButton"));
  EXPECT_TRUE(engine->app().quitRequested());
}

TEST_F(MenuTest, PlayFromTheGarageMenuAsksForACarThenARobot) {
  struct Step {
    const char* select;  // pressed before play, or null
    const char* heading;
    bool carHint, robotHint;
  };
  ASSERT_TRUE(click(std::string(kBar) + "Button0"));
  frames(30);
  EXPECT_EQ(heading("OnScreenMessageInfo"), "Please Select A Car First");
  EXPECT_TRUE(garage().bottomBarCarTutorial->activeSelf());
  EXPECT_EQ(scene(), "MainMenu");
  // Select a car in the garage, come back, play again: now the robot.
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/SelectButton"));
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/BackButton"));
  ASSERT_TRUE(click(std::string(kBar) + "Button0"));
  frames(30);
  EXPECT_EQ(heading("OnScreenMessageInfo"), "Please Select A Robot First");
  EXPECT_TRUE(garage().bottomBarRobotTutorial->activeSelf());
  ASSERT_TRUE(click(std::string(kBar) + "Button2"));
  ASSERT_TRUE(click(std::string(kGarage) + "RobotPanel/SelectButton"));
  ASSERT_TRUE(click(std::string(kGarage) + "RobotPanel/BackButton"));
  ASSERT_TRUE(click(std::string(kBar) + "Button0"));
  EXPECT_TRUE(PermenentUIPanelHandler::Instance()->loadingScreen->activeSelf());
  frames();
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_FALSE(PermenentUIPanelHandler::Instance()->loadingScreen->activeSelf());
}

class MenuBonusTest : public MenuTest {
 protected:
  MenuBonusTest() {
    prepare = [](sp::Prefs& p) { p.setInt("Bonus", 1); };
  }
};

TEST_F(MenuBonusTest, TheBonusNoticeShowsAndTheFirstTurntableHandsItOutForGood) {
  EXPECT_TRUE(ui().BonusPanel->activeSelf());
  ASSERT_TRUE(click("MenuOverlayCanvas/BonusPanel/Box/OkButton"));
  EXPECT_FALSE(ui().BonusPanel->activeSelf());
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  frames();
  EXPECT_EQ(engine->prefs().getInt("Bonus", 0), 2);
  EXPECT_EQ(engine->prefs().getInt("The Avenger2", 0), 1);
  // Whichever turntable handed it out, its item 1 stays unlocked at the next start.
  YelkItem* item1 = carTable().Items[1]->getComponent<YelkItem>();
  EXPECT_FALSE(item1->Locked);
  EXPECT_EQ(engine->prefs().getInt(item1->objectName, 0), 1);
  YelkItem* robot1 = robotTable().Items[1]->getComponent<YelkItem>();
  EXPECT_TRUE(robot1->Locked);  // the second turntable found the bonus handed out
}

// A turntable's items are its children (listed again when it first shows).
void keepOnlyTheFirstItem(YelkSelectorManager& table) {
  for (std::size_t i = 1; i < table.Items.size(); ++i)
    if (table.Items[i]) sp::destroy(*table.Items[i]);
}

// A turntable with a single item has no item 1 to hand the bonus out: it says so and leaves the
// bonus unspent, for the other turntable (or the next start) to hand out.
TEST_F(MenuBonusTest, ATurntableWithoutASecondItemLeavesTheBonusUnspent) {
  struct Case {
    bool shrinkRobots;
    int bonusAfter;
  };
  for (Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.shrinkRobots);
    if (c.shrinkRobots) {
      // A fresh start with the bonus still owed.
      engine->prefs().setInt("Bonus", 1);
      engine->prefs().save();
      launch();
      ASSERT_GT(runToMenu(), 0);
      frames();
      keepOnlyTheFirstItem(robotTable());
    }
    keepOnlyTheFirstItem(carTable());
    frames();
    log->clear();
    ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
    frames();
    EXPECT_EQ(log->count("no item 1 to hand the bonus out"), c.shrinkRobots ? 2 : 1);
    EXPECT_EQ(engine->prefs().getInt("Bonus", 0), c.bonusAfter);
    EXPECT_FALSE(carTable().Items[0]->getComponent<YelkItem>()->Locked);
    if (!c.shrinkRobots) {
      // Handed out by the robot turntable: its item 1, and the bonus key as always.
      EXPECT_EQ(engine->prefs().getInt("The Avenger2", 0), 1);
      YelkItem* robot1 = robotTable().Items[1]->getComponent<YelkItem>();
      EXPECT_FALSE(robot1->Locked);
      EXPECT_EQ(engine->prefs().getInt(robot1->objectName, 0), 1);
    }
  }
}

}  // namespace

namespace {

TEST_F(MenuTest, TheTitleBarsBackLeavesTheArenaForTheMainMenu) {
  ASSERT_TRUE(click(std::string(kMain) + "ArenaButton"));
  ASSERT_EQ(menuDump()["visibleScreens"], nlohmann::json::array({"ArenaScreen"}));
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/Hud/HudPanel/BackButton"));
  auto m = menuDump();
  EXPECT_EQ(m["visibleScreens"], nlohmann::json::array({"mainMenuPanel"}));
  EXPECT_EQ(m["currentPanel"], "mainPanel");
  EXPECT_EQ(m["title"], "Welcome Officer");
}

}  // namespace
