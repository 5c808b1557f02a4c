// One economy a player can read: every balance named where it shows, every price naming the
// balance it spends, and the stores that record one choice kept in step (the garage, the
// turntables and the car the level spawns).
#include "forms/player_manager.h"
#include "menu_fixture.h"
#include "menus/turntables/unlock_item_manager.h"

namespace {

using menutest::kBar;
using menutest::kCarSide;
using menutest::kGarage;
using menutest::kMain;
using menutest::kRobotSide;
using menutest::MenuTest;

std::string textAt(sp::Engine& e, const std::string& path) {
  sp::SceneObject* o = sp::UiSystem::of(e).findByPath(path);
  if (!o) return "<nothing at " + path + ">";
  auto* t = o->getComponent<sp::Text>();
  return t ? t->text() : "<no text at " + path + ">";
}

int shownItems(YelkSelectorManager& t) {
  int n = 0;
  for (auto& item : t.Items)
    if (item && item->activeSelf()) ++n;
  return n;
}

TEST_F(MenuTest, EveryBalanceAndPriceIsNamed) {
  const std::string hud = "PermenentUIPanelHandler/PermanentCanvas/Hud/HudPanel/";
  const std::string bar = std::string(kMain) + "CurrencyBar/";
  struct Row {
    std::vector<std::string> clicks;
    std::string path;
    std::string says;
  };
  const Row rows[] = {
      {{}, hud + "CashIconName", "CASH"},
      {{}, hud + "NitroIconName", "NITRO"},
      {{}, bar + "CoinIconName", "COINS"},
      {{}, bar + "GemIconName", "GEMS"},
      {{std::string(kBar) + "Button3", std::string(kGarage) + "GaragePanel/NextItemButton"},
       std::string(kGarage) + "GaragePanel/CarPrice",
       "1500 CASH\n BUY"},
      {{std::string(kMain) + "PlayButton", std::string(kCarSide) + "SelectorMenu/NextItemButton"},
       std::string(kCarSide) + "SelectorMenu/UnlockButton/Price",
       "2500 COINS"},
      {{std::string(kMain) + "ArenaButton", "MenuCanvas/ArenaScreen/Arena1"},
       "MenuCanvas/ArenaScreen/BuyButton/Price",
       "600 CASH"},
      {{std::string(kMain) + "UnlockOffer/UnlockButton"},
       "PermenentUIPanelHandler/PermanentCanvas/UnlockItemManager/AllItemsPanel/RootPanel/"
       "PriceText",
       "1500 CASH"},
      {{std::string(kMain) + "ModesButton"}, "MenuCanvas/ModeScreen/SurvivalGemsOffer", "GEMS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    ui().showMainMenuPanel();
    garage().navigateBack();
    for (const auto& c : row.clicks) ASSERT_TRUE(click(c)) << c;
    EXPECT_NE(textAt(*engine, row.path).find(row.says), std::string::npos)
        << textAt(*engine, row.path);
    if (auto* popup = engine->findObjectOfType<UnlockItemManager>()) popup->backButtonPressed();
  }
}

class BonusTest : public MenuTest {
 protected:
  void SetUp() override {
    prepare = [](sp::Prefs& p) { p.setInt("Bonus", 1); };
    MenuTest::SetUp();
  }
};

TEST_F(BonusTest, TheLevel1BonusLeavesOneCarOnTheTurntableOwnedAndChosen) {
  ASSERT_TRUE(click("MenuOverlayCanvas/BonusPanel/Box/OkButton"));
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  frames();
  EXPECT_EQ(shownItems(carTable()), 1);
  EXPECT_EQ(carTable().IndexSelected, 1);
  EXPECT_TRUE(carTable().Items[1]->activeSelf());
  EXPECT_FALSE(carTable().isLocked());
  EXPECT_EQ(root().GetCurrentCarIndex(), 1);
  EXPECT_TRUE(state().isItemBought("vehicle_1"));  // the garage owns it too
  // Browsing on still shows one car at a time.
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/NextItemButton"));
  EXPECT_EQ(shownItems(carTable()), 1);
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/PreviousButton"));
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/PreviousButton"));
  EXPECT_EQ(shownItems(carTable()), 1);
  EXPECT_EQ(carTable().IndexSelected, 0);
}

TEST_F(MenuTest, ACarBoughtInTheGarageIsOwnedOnTheTurntableAndDrivenInTheLevel) {
  setGarageCoins(1500);
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/NextItemButton"));
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/BuyOrEquipButton"));
  EXPECT_EQ(state().getCurrentCoins(), 0);
  EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_1");
  ASSERT_TRUE(click(std::string(kGarage) + "GaragePanel/BackButton"));
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  frames();
  EXPECT_EQ(carTable().IndexSelected, 1);
  EXPECT_FALSE(carTable().isLocked());
  EXPECT_EQ(shownItems(carTable()), 1);
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/SelectButton"));
  ASSERT_TRUE(click(std::string(kRobotSide) + "SelectorMenu/SelectButton"));
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectionEndMenu/NextButton"));
  for (int i = 0; i < 600 && !(PlayerManager::instance() && PlayerManager::instance()->car); ++i)
    frames();
  ASSERT_EQ(scene(), "Gameplay");
  ASSERT_TRUE(PlayerManager::instance()->car);
  EXPECT_EQ(PlayerManager::instance()->car->name(), "PoliceCar1");
}

TEST_F(MenuTest, AnItemUnlockedOnTheTurntableIsOwnedAndEquippedInTheGarage) {
  root().globalData->coins = 2500;
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  frames();  // the turntables start
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/NextItemButton"));
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/UnlockButton"));
  EXPECT_EQ(root().GetCurrentCoins(), 0);
  EXPECT_TRUE(state().isItemBought("vehicle_1"));
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/SelectButton"));
  EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_1");
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectionEndMenu/ChangeButton"));
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/BackButton"));
  EXPECT_EQ(menuDump()["plate"]["car"], 1);
  ASSERT_TRUE(click(std::string(kBar) + "Button3"));
  EXPECT_EQ(garage().garagePanel->carPrice->text(), "OWNED");
}

}  // namespace
