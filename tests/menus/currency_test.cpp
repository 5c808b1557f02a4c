// The currency display's counters and its video offers.
#include "currency_fixture.h"
#include "menus/currency/add_currency_buttons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"

namespace {

using menutest::CurrencyTest;

TEST_F(CurrencyTest, TwoQuickChangesAddUpFromTheShownValue) {
  data->coins = 100;
  CoinsAndGemsUI& ui = addDisplay();
  EXPECT_EQ(ui.coinsText->text(), "100");
  // A change the display was not told of: the label keeps counting from what it showed.
  root->AddToCoins(50);
  ui.UpdateCoinsUI(500);
  EXPECT_EQ(data->coins, 650);  // the data changes at once
  runSeconds(0.5);
  EXPECT_NE(ui.coinsText->text(), "600");  // still counting
  ui.UpdateCoinsUI(500);
  EXPECT_EQ(data->coins, 1150);
  runSeconds(1.1);
  EXPECT_EQ(ui.coinsText->text(), "1100");  // old shown value plus 1000
  // A refresh puts the label and its target back on the data.
  ui.RefreshCoinGerms();
  EXPECT_EQ(ui.coinsText->text(), "1150");
  EXPECT_EQ(ui.coinsTarget(), 1150);
}

TEST_F(CurrencyTest, ACountBelowZeroEndsOnTheNegativeNumber) {
  CoinsAndGemsUI& ui = addDisplay();
  ui.UpdateGemsUI(-200);
  runSeconds(1.1);
  EXPECT_EQ(ui.gemsText->text(), "-200");
}

TEST_F(CurrencyTest, ASpendOfEveryGemCountsDownToZero) {
  data->gems = 200;
  CoinsAndGemsUI& ui = addDisplay();
  ui.UpdateGemsUI(-200);
  EXPECT_EQ(data->gems, 0);
  runSeconds(1.1);
  EXPECT_EQ(ui.gemsText->text(), "0");
  EXPECT_EQ(ui.coinsText->text(), "0");  // the other label untouched
}

TEST_F(CurrencyTest, TheFirstDisplayStartedIsTheInstanceAndStartingResetsTheLevelCoins) {
  CoinsAndGemsUI::tempCoins() = 1500;
  CoinsAndGemsUI& first = addDisplay();
  EXPECT_EQ(CoinsAndGemsUI::tempCoins(), 0);
  CoinsAndGemsUI::tempCoins() = 500;
  addDisplay();
  EXPECT_EQ(CoinsAndGemsUI::instance(), &first);
  EXPECT_EQ(CoinsAndGemsUI::tempCoins(), 0);
  // Once the first is gone the next one to start takes its place.
  engine->destroy(first.object());
  engine->frame();
  EXPECT_EQ(CoinsAndGemsUI::instance(), nullptr);
  CoinsAndGemsUI& third = addDisplay();
  EXPECT_EQ(CoinsAndGemsUI::instance(), &third);
}

TEST_F(CurrencyTest, TheVideoShownEventsAnimateTheLabelsWhileEnabled) {
  data->coins = 10;
  data->gems = 5;
  CoinsAndGemsUI& ui = addDisplay();
  AddCoinsButton::VideoAdShownEvent().raise(90);
  AddGemsButton::VideoAdShownEvent().raise(5);
  runSeconds(1.1);
  EXPECT_EQ(ui.coinsText->text(), "100");
  EXPECT_EQ(ui.gemsText->text(), "10");
  ui.setEnabled(false);
  AddCoinsButton::VideoAdShownEvent().raise(90);
  EXPECT_EQ(data->coins, 100);
}

// Each offer grants only its own code; both refresh a live display.
TEST_F(CurrencyTest, AVideoOfferGrantsItsOwnCodeOnly) {
  struct Case {
    int code;
    int coins, gems;
  };
  const Case cases[] = {{reward_codes::kCoins, 500, 0},
                        {reward_codes::kGems, 0, 50},
                        {reward_codes::kCarVideoUnlock, 0, 0},
                        {reward_codes::kLevelThumbnails, 0, 0}};
  CoinsAndGemsUI& ui = addDisplay();
  sp::SceneObject& offers = engine->createObject("Offers");
  offers.createChild("AddCoins").addComponent<AddCoinsButton>();
  offers.createChild("AddGems").addComponent<AddGemsButton>();
  engine->frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    data->coins = 0;
    data->gems = 0;
    ui.RefreshCoinGerms();
    reward_codes::request(c.code);
    CustomAdsManager::rewardedVideoCompleted().raise();
    EXPECT_EQ(data->coins, c.coins);
    EXPECT_EQ(data->gems, c.gems);
    EXPECT_EQ(ui.coinsText->text(), std::to_string(c.coins));  // no count: shown at once
    EXPECT_EQ(ui.gemsText->text(), std::to_string(c.gems));
  }
}

TEST_F(CurrencyTest, AnOfferStoresItsCodeWhenTappedAndRewardsWithNoDisplayLive) {
  sp::SceneObject& coins = engine->createObject("AddCoins");
  coins.addComponent<sp::UiRect>(100.f, 40.f);
  coins.addComponent<sp::Image>();
  coins.addComponent<sp::Button>();
  coins.addComponent<AddCoinsButton>();
  engine->frame();
  ASSERT_TRUE(sp::UiSystem::of(*engine).clickObject(coins));
  EXPECT_EQ(reward_codes::current(), reward_codes::kCoins);
  // The display of an earlier scene is gone: the reward still lands and nothing is shown.
  CustomAdsManager::rewardedVideoCompleted().raise();
  EXPECT_EQ(data->coins, 500);
  EXPECT_EQ(CoinsAndGemsUI::instance(), nullptr);
}

}  // namespace

namespace {

TEST_F(CurrencyTest, PickupsPayIntoTheDataAndTheLevelCoins) {
  struct Case {
    PickupType type;
    int coins, gems, temp;
  };
  const Case cases[] = {{PickupType::COIN, 500, 0, 500},
                        {PickupType::DIAMOND, 0, 50, 0},
                        {PickupType::WEAPON, 0, 0, 0},
                        {PickupType::HEALTH, 0, 0, 0},
                        {PickupType::RAMP, 0, 0, 0}};
  CoinsAndGemsUI& ui = addDisplay();
  for (const Case& c : cases) {
    SCOPED_TRACE(pickupTypeName(c.type));
    data->coins = 0;
    data->gems = 0;
    CoinsAndGemsUI::tempCoins() = 0;
    ui.RefreshCoinGerms();
    Pickup::PickupTriggeredEvent().raise(c.type, nullptr);
    EXPECT_EQ(data->coins, c.coins);
    EXPECT_EQ(data->gems, c.gems);
    EXPECT_EQ(CoinsAndGemsUI::tempCoins(), c.temp);
    runSeconds(1.1);
    EXPECT_EQ(ui.coinsText->text(), std::to_string(c.coins));
    EXPECT_EQ(ui.gemsText->text(), std::to_string(c.gems));
  }
}

TEST_F(CurrencyTest, TwoCoinPickupsWithinASecondEndAtTheShownValuePlus1000) {
  data->coins = 40;
  CoinsAndGemsUI& ui = addDisplay();
  Pickup::PickupTriggeredEvent().raise(PickupType::COIN, nullptr);
  runSeconds(0.4);
  Pickup::PickupTriggeredEvent().raise(PickupType::COIN, nullptr);
  EXPECT_EQ(data->coins, 1040);
  EXPECT_EQ(CoinsAndGemsUI::tempCoins(), 1000);
  runSeconds(1.1);
  EXPECT_EQ(ui.coinsText->text(), "1040");
  // Disabled, the display hears no pickup.
  ui.setEnabled(false);
  Pickup::PickupTriggeredEvent().raise(PickupType::COIN, nullptr);
  EXPECT_EQ(data->coins, 1040);
}

}  // namespace
