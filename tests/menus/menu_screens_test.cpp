// The menu's screens in the real scene: thumbnails, the garage panel rules, the hangar's
// notices and video unlock, the turntables and the daily rewards.
#include "menus/turntables/garage_rotation_script.h"

#include <nlohmann/json.hpp>
#include "career/global_gift_manager.h"
#include "career/yelk_global_game_manager.h"
#include "menu_fixture.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/currency/shop_script.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/turntables/yelk_selector_game_manager.h"
#include "platform/gfx/camera.h"
#include "platform/input/scripted_input.h"
#include "platform/packages/daily_rewards.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"

namespace {

using menutest::kBar;
using menutest::kGarage;
using menutest::kMain;
using menutest::MenuTest;
using PanelType = MainMenuUIHandler::PanelType;

bool locked(const UILevelSelectThumb& t) {
  return t.lockImage->object().activeSelf();
}

TEST_F(MenuTest, ThumbnailsOpenTheFirstHighestLevelsAndSkipPastTheList) {
  struct Case {
    int highest;
    int open;
    bool warned;
  };
  const Case cases[] = {{3, 3, false}, {10, 10, false}, {14, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    log->clear();
    engine->prefs().setInt("HighestLevel", c.highest);
    ui().lspShowLevelSelectPanel();
    int open = 0;
    for (int i = 0; i < static_cast<int>(ui().allThumbs.size()); ++i) {
      EXPECT_EQ(locked(*ui().allThumbs[i]), i >= c.open) << i;
      open += locked(*ui().allThumbs[i]) ? 0 : 1;
    }
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(log->contains(sp::LogLevel::Warning, "past the 10 thumbnails"), c.warned);
    EXPECT_EQ(ui().currentlySelectedThumb, 1);
  }
}

TEST_F(MenuTest, ThumbnailScrollStepsStopAtTheEnds) {
  sp::ScrollView& s = *ui().scrollRect;
  s.setHorizontalNormalizedPosition(0.05f);
  ui().lspPreviousLevelScrollPressed();
  EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 0.05f);
  s.setHorizontalNormalizedPosition(0.95f);
  ui().lspNextLevelScrollPressed();
  EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 1.f);
  ui().lspNextLevelScrollPressed();
  EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 1.f);
  ui().lspPreviousLevelScrollPressed();
  EXPECT_NEAR(s.horizontalNormalizedPosition(), 0.9f, 1e-5f);
}

TEST_F(MenuTest, TheThumbnailsNextButtonSetsTheLevelAndGoesToTheCharacters) {
  // Only an open thumbnail can be chosen.
  root().levelDetails->levels[1].locked = false;
  root().levelDetails->levels[2].locked = false;
  ASSERT_TRUE(click(std::string(kMain) + "LevelsButton"));
  ASSERT_TRUE(click("MenuCanvas/LevelSelect/Thumbnails/Content/Thumb2"));
  ASSERT_TRUE(click("MenuCanvas/LevelSelect/NextButton"));
  EXPECT_EQ(YelkGlobalGameManager::Instance()->currentLevel, 3);
  EXPECT_EQ(menuDump()["state"], "CharacterSelect");
  // A video for the thumbnails stores its code; its completion refreshes the locks.
  ui().lspUnlockWithVideoPressed();
  EXPECT_EQ(reward_codes::current(), reward_codes::kLevelThumbnails);
}

TEST_F(MenuTest, TheGarageOpensByItselfOnceWhenTheRootAsks) {
  root().uiOpenGaragePanelAutoMatically = true;
  garage().openPanel(PanelType::robotPanel);
  EXPECT_EQ(garage().currentPanel, PanelType::garagePanel);
  EXPECT_FALSE(root().uiOpenGaragePanelAutoMatically);
  garage().openPanel(PanelType::robotPanel);
  EXPECT_EQ(garage().currentPanel, PanelType::robotPanel);
}

TEST_F(MenuTest, TheShopOpensOverThePanelAndRecordsNothing) {
  auto& flow = *root().analyticsScreenFlowReporting;
  const auto depth = flow.size();
  ASSERT_TRUE(click(std::string(kBar) + "Button1"));
  EXPECT_EQ(flow.size(), depth);
  EXPECT_TRUE(garage().allPanels[0]->activeSelf());  // still behind the shop
  EXPECT_TRUE(PermenentUIPanelHandler::Instance()->shopPanel->object().activeSelf());
  EXPECT_EQ(menuDump()["title"], "Shop");
  EXPECT_FALSE(garage().plate->activeSelf() && menuDump()["plate"]["car"] != -1);
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/DoneButton"));
  EXPECT_FALSE(PermenentUIPanelHandler::Instance()->shopPanel->object().activeSelf());
  EXPECT_EQ(menuDump()["title"], "Welcome Officer");
  EXPECT_EQ(flow.top(), "mainPanel");
}

TEST_F(MenuTest, BrowsingTheGarageStopsAtBothEnds) {
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  auto& cars = *garage().garagePanel;
  cars.navigationButotnClicked(-1);
  EXPECT_EQ(cars.currentBikeIndex, 0);
  cars.navigationButotnClicked(10);
  EXPECT_EQ(cars.currentBikeIndex, 5);
  EXPECT_EQ(menuDump()["garage"]["car"], 5);
  cars.navigationButotnClicked(1);
  EXPECT_EQ(cars.currentBikeIndex, 5);
  // Too few coins: nothing happens and nothing is shown.
  setGarageCoins(100);
  cars.buyButtonPressed();
  EXPECT_FALSE(state().isItemBought("vehicle_5"));
  EXPECT_EQ(state().getCurrentCoins(), 100);
  // Buy-or-equip without the money opens the shop.
  cars.selectCarPressed();
  EXPECT_TRUE(PermenentUIPanelHandler::Instance()->shopPanel->object().activeSelf());
}

TEST_F(MenuTest, TheHangarCongratulatesOnTheFirstAffordableRobotInKeyOrder) {
  struct Case {
    int coins;
    const char* heading;
    const char* robot;
  };
  const Case cases[] = {{0, "", ""}, {4500, "Congrats", "'Warden'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    setGarageCoins(c.coins);
    garage().navigateBack();
    seconds(4.0);  // any earlier notice has gone
    ASSERT_TRUE(click(std::string(kBar) + "Button2"));
    seconds(0.5);
    EXPECT_EQ(panelShowing("Panel_Ok_Cross"), c.heading[0] != 0);
    if (c.heading[0]) {
      EXPECT_EQ(heading("Panel_Ok_Cross"), c.heading);
      EXPECT_NE(messagePanel("Panel_Ok_Cross")->contentText->text().find(c.robot),
                std::string::npos);
    }
    EXPECT_EQ(garage().robotSelectionPanel->currentBikeIndex, 0);  // the equipped robot shows
  }
  // It turns itself off after 3 s.
  seconds(3.5);
  EXPECT_FALSE(panelShowing("Panel_Ok_Cross"));
}

TEST_F(MenuTest, AVideoPromptAskedSoonAfterTheCongratsStays) {
  setGarageCoins(2000);
  ASSERT_TRUE(click(std::string(kBar) + "Button2"));
  seconds(1.0);
  ASSERT_EQ(heading("Panel_Ok_Cross"), "Congrats");
  ASSERT_TRUE(click(std::string(kGarage) + "RobotPanel/VideoAd2"));
  seconds(4.0);  // past the Congrats' 3 s
  EXPECT_TRUE(panelShowing("Panel_Ok_Cross"));
  EXPECT_EQ(heading("Panel_Ok_Cross"), "VIDEO AD");
}

TEST_F(MenuTest, NotEnoughMoneyForARobotStartsAGiftWhicheverButtonClosesIt) {
  for (const char* answer : {"ok", "close"}) {
    SCOPED_TRACE(answer);
    setGarageCoins(0);
    garage().navigateBack();
    ASSERT_TRUE(click(std::string(kBar) + "Button2"));
    GlobalGiftManager::Instance()->canvas->setActive(false);
    auto& hangar = *garage().robotSelectionPanel;
    hangar.navigationButotnClicked(1);
    hangar.buyButtonPressed();
    seconds(1.0);
    ASSERT_EQ(heading("OnScreenMessageCenterQ"), "NOT ENOUGH MONEY");
    EXPECT_FALSE(state().isItemBought("robot_1"));
    ASSERT_TRUE(click(std::string("MessagingCanvas/OnScreenMessageCenterQ/") + answer));
    EXPECT_TRUE(GlobalGiftManager::Instance()->canvas->activeSelf());
    seconds(1.0);
  }
}

TEST_F(MenuTest, TheHangarsVideoOfferFreesTheRobotItsNoticeNamedOnce) {
  ASSERT_TRUE(click(std::string(kBar) + "Button2"));
  auto& hangar = *garage().robotSelectionPanel;
  hangar.navigationButotnClicked(2);  // Enforcer
  hangar.videoAdButtonPressed(2);
  seconds(1.0);
  ASSERT_TRUE(click("MessagingCanvas/Panel_Ok_Cross/ok"));
  seconds(1.0);
  ASSERT_EQ(heading("OnScreenMessageInfo"), "GOOD JOB!");
  EXPECT_NE(messagePanel("OnScreenMessageInfo")->contentText->text().find("Enforcer"),
            std::string::npos);
  hangar.navigationButotnClicked(1);  // the player browses on before answering
  const int coins = state().getCurrentCoins();
  auto answer = messagePanel("OnScreenMessageInfo")->callBack;
  ASSERT_TRUE(answer);
  ASSERT_TRUE(click("MessagingCanvas/OnScreenMessageInfo/ok"));
  EXPECT_TRUE(state().isItemBought("robot_2"));
  EXPECT_FALSE(state().isItemBought("robot_3"));
  EXPECT_EQ(state().getCurrentCoins(), coins);  // free
  // A second answer to the same notice frees nothing more.
  answer(false);
  EXPECT_FALSE(state().isItemBought("robot_3"));
}

TEST_F(MenuTest, TheDialsReachTheirStatsAfterAFifthOfASecond) {
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  garage().garagePanel->navigationButotnClicked(2);
  StatsPanel& stats = *PermenentUIPanelHandler::Instance()->carStatsPanel;
  auto car = root().carFactory->getCarModelByIndex(2)->getCarSpecsStruct();
  seconds(0.25);
  EXPECT_NEAR(stats.speedSprite->fillAmount(), car.grip / 100.f, 1e-4f);
  EXPECT_NEAR(stats.nitroSprite->fillAmount(), car.acceleration / 100.f, 1e-4f);
  EXPECT_EQ(stats.carName->text(), "Riot Van");
}

TEST_F(MenuTest, APlateTurnsByItselfAndByADragOnceTouched) {
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  GarageRotationScript& turn = *garage().carPlate->getComponent<GarageRotationScript>();
  const float x0 = turn.x;
  seconds(1.0);
  EXPECT_NEAR(turn.x - x0, 10.f, 0.5f);  // 10 degrees a second
  auto& input = sp::Input::of(*engine).scripted();
  // A drag over the plate's area; the mouse's sideways movement turns it the other way.
  input.pointerDown({400.f, 360.f});
  frames();
  EXPECT_TRUE(turn.screenTapped);
  input.pointerMove({440.f, 360.f});
  frames();
  ASSERT_TRUE(turn.isDrag);
  const float before = turn.x;
  for (int i = 0; i < 6; ++i) {
    input.moveMouse(5.f, 0.f);
    frames();
  }
  EXPECT_NEAR(turn.x, before - 6 * 5.f * 5.f / 60.f, 1e-3f);
  input.pointerUp({440.f, 360.f});
  frames(2);
  EXPECT_FALSE(turn.isDrag);
}

}  // namespace

namespace {

TEST_F(MenuTest, IndicesPastTheModelsAndOffersAreLoggedAndSkipped) {
  garage().setBikeActive(9, MainMenuUIHandler::PanelState::mainMenu);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no car model for index 9"));
  EXPECT_EQ(menuDump()["plate"]["car"], -1);
  garage().setRobotActive(-1, MainMenuUIHandler::PanelState::mainMenu);
  EXPECT_FALSE(garage().plate->activeSelf());
  garage().showEquippedOnPlate();
  EXPECT_EQ(menuDump()["plate"]["car"], 0);
  garage().garagePanel->videoAdButtonPressed(7);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no video offer at index 7"));
  // Offer 0 hides itself and starts a gift.
  GlobalGiftManager::Instance()->canvas->setActive(false);
  garage().garagePanel->videoAdButtonPressed(0);
  EXPECT_FALSE(garage().garagePanel->allVideoAdButton[0]->activeSelf());
  EXPECT_TRUE(GlobalGiftManager::Instance()->canvas->activeSelf());
}

}  // namespace
