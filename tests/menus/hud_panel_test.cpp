// The title and currency bar: its texts, the nitro refresh and the scene rules.
#include "currency_fixture.h"
#include "menus/main/hud_panel_handler.h"

namespace {

class HudPanelTest : public menutest::CurrencyTest {
 protected:
  HudPanelHandler& addHud() {
    sp::SceneObject& holder = engine->createObject("Hud");
    auto& hud = holder.addComponent<HudPanelHandler>();
    sp::SceneObject& bar = holder.createChild("HudPanel");
    hud.hudPanel = &bar;
    hud.backButton = &bar.createChild("BackButton");
    hud.powerPanel = &holder.createChild("PowerPanel");
    hud.coinText = &bar.createChild("Coins").addComponent<sp::Text>();
    hud.fuelText = &bar.createChild("Fuel").addComponent<sp::Text>();
    hud.carCoinsToGo = &bar.createChild("Car").addComponent<sp::Text>();
    hud.robotCoinsToGo = &bar.createChild("Robot").addComponent<sp::Text>();
    hud.windowTitle = &bar.createChild("Title").addComponent<sp::Text>();
    hud.setEnabled(false);
    hud.setEnabled(true);
    engine->frame();
    return hud;
  }
};

TEST_F(HudPanelTest, TheBarShowsTheDistanceToTheNextLockedItems) {
  // Catalog prices 0, 100, 200; the first car and robot are owned.
  struct Case {
    int coins;
    const char* robotText;
  };
  const Case cases[] = {
      {80, "<b><color=yellow>20</color></b> Cash To \nRobot 1"},
      {150, "<b><color=yellow>50</color></b> Cash To \nRobot 2"},
      {200, "<b><color=yellow>0</color></b> Cash To \nRobot 2"},
      {250, "Not Available"},  // nothing locked is priced at or above the coins
  };
  HudPanelHandler& hud = addHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    state().addToCoins(c.coins - state().getCurrentCoins());
    hud.refreshView();
    EXPECT_EQ(hud.coinText->text(), std::to_string(c.coins));
    EXPECT_EQ(hud.robotCoinsToGo->text(), c.robotText);
  }
  root->carFactory->buyThisCar("vehicle_1");
  root->carFactory->buyThisCar("vehicle_2");
  hud.refreshView();
  EXPECT_EQ(hud.carCoinsToGo->text(), "Not Available");
}

TEST_F(HudPanelTest, ANitroChangeRefreshesTheBarWhileItIsEnabled) {
  HudPanelHandler& hud = addHud();
  EXPECT_EQ(hud.fuelText->text(), "5");
  state().addToNitro(3);
  EXPECT_EQ(hud.fuelText->text(), "8");
  hud.setEnabled(false);
  state().addToNitro(3);
  EXPECT_EQ(hud.fuelText->text(), "8");
}

TEST_F(HudPanelTest, SceneChangesShowTheBarForTheMenuAndTheLevel) {
  struct Case {
    const char* scene;
    bool hud, back, power;
  };
  const Case cases[] = {{"MainMenu", true, true, false},
                        {"GAMEPLAY", true, false, true},
                        {"Splash", true, false, true}};  // other scenes change nothing
  HudPanelHandler& hud = addHud();
  hud.hideHudPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine->activeSceneChanged.raise("Test", c.scene);
    EXPECT_EQ(hud.hudPanel->activeSelf(), c.hud);
    EXPECT_EQ(hud.backButton->activeSelf(), c.back);
    EXPECT_EQ(hud.powerPanel->activeSelf(), c.power);
  }
  hud.showHudPanel(true);
  EXPECT_TRUE(hud.backButton->activeSelf());
  hud.changeTitle("Car Garage");
  EXPECT_EQ(hud.windowTitle->text(), "Car Garage");
  hud.hideHudPanel();
  EXPECT_FALSE(hud.hudPanel->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudPanelTest, AStateWithoutCoinsLeavesTheBarAsItWas) {
  HudPanelHandler& hud = addHud();
  EXPECT_EQ(hud.coinText->text(), "1000");
  state().stateModel->table().remove("money");
  EXPECT_NO_THROW(engine->activeSceneChanged.raise("Splash", "MainMenu"));
  EXPECT_EQ(hud.coinText->text(), "1000");
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "currency bar not refreshed"));
}

}  // namespace

namespace {

TEST_F(HudPanelTest, BackWithNoMenuInTheSceneOnlyLogs) {
  HudPanelHandler& hud = addHud();
  hud.showHudPanel(true);
  hud.backButtonPressed();
  EXPECT_TRUE(log->contains(sp::LogLevel::Info, "back pressed with no main menu"));
  EXPECT_TRUE(hud.hudPanel->activeSelf());
}

}  // namespace
