// The mode, level and arena screens, the unlock pop-up, the shop buttons and the text styles.
#include "menu_fixture.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/currency/shop_script.h"
#include "menus/levels/arena_selection_panel_handler.h"
#include "menus/levels/level_selection.h"
#include "menus/levels/mode_selection.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/messaging/text_styles.h"
#include "menus/turntables/character_selection.h"
#include "menus/turntables/unlock_item_manager.h"
#include "platform/core/calendar.h"
#include "services/custom_ads_manager.h"

namespace {

using menutest::kMain;
using menutest::MenuTest;

class ModeTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    modes = engine->findObjectOfType<ModeSelection>(true);
    ASSERT_TRUE(modes);
    // The timed unlock registers when its screen first shows.
    timed = modes->object().getComponent<ModeUnlocker>();
  }
  void openModes() {
    ASSERT_TRUE(click(std::string(kMain) + "ModesButton"));
    frames();
  }
  ModeSelection* modes = nullptr;
  ModeUnlocker* timed = nullptr;
};

TEST_F(ModeTest, SurvivalCostsExactly200Gems) {
  for (int gems : {199, 200}) {
    SCOPED_TRACE(gems);
    root().globalData->gems = gems;
    CoinsAndGemsUI::instance()->RefreshCoinGerms();
    openModes();
    ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalGemsOffer"));
    EXPECT_TRUE(modes->UnlockModePanel->activeSelf());
    ASSERT_TRUE(click("MenuCanvas/ModeScreen/UnlockModePanel/BuySurvivalButton"));
    EXPECT_FALSE(modes->UnlockModePanel->activeSelf());
    const bool bought = gems >= 200;
    EXPECT_EQ(engine->prefs().getInt("SurvivalLocked", 0), bought ? 1 : 0);
    EXPECT_EQ(root().GetTotalGems(), bought ? 0 : gems);
    EXPECT_EQ(modes->survivalLock->activeSelf(), !bought);
    seconds(1.1);
    if (bought) EXPECT_EQ(CoinsAndGemsUI::instance()->gemsText->text(), "0");
    ui().showMainMenuPanel();
    modes->object().setActive(false);
  }
  // Unlocked, the survival button itself plays.
  openModes();
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalButton"));
  frames();
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::SURVIVAL));
}

TEST_F(ModeTest, AStoredMissionOpensTheScreenOnSurvival) {
  root().levelDetails->selectedModeType = SelectedModeType::MISSION;
  openModes();
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::SURVIVAL));
  EXPECT_TRUE(modes->GetModeButtonByType(ModeBtnType::SURVIVAL)->selectedStateImage->activeSelf());
  EXPECT_FALSE(modes->GetModeButtonByType(ModeBtnType::CAREER)->selectedStateImage->activeSelf());
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/MissionButton"));
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::MISSION));
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(ModeTest, NextOnALockedSurvivalOffersItAndLoadsNothing) {
  openModes();
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::CAREER));
  // The locked survival button is covered by its lock: a tap there plays nothing.
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalLock"));
  modes->ModeButtonClicked(ModeBtnType::SURVIVAL, false);
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/NextButton"));
  frames();
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_TRUE(modes->UnlockModePanel->activeSelf());
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/UnlockModePanel/DontBuyButton"));
  EXPECT_FALSE(modes->UnlockModePanel->activeSelf());
}

TEST_F(ModeTest, ATimedUnlockAt1000HoldsTill0959TheNextDay) {
  std::int64_t now = *sp::parseUtcDateTime("2026-12-23T10:00:00Z");
  timed->clock = [&now] { return now; };
  openModes();
  EXPECT_FALSE(timed->isMiniGameUnlocked());
  EXPECT_TRUE(timed->videoBtn->activeSelf());
  timed->WatchVideo();
  CustomAdsManager::rewardedVideoCompleted().raise();  // the video's completion
  EXPECT_EQ(engine->prefs().getString("Mode_SURVIVAL"), "2026-12-24T10:00:00Z");
  EXPECT_TRUE(timed->isMiniGameUnlocked());
  EXPECT_FALSE(timed->videoBtn->activeSelf());
  // A tap on the lock now plays survival.
  now = *sp::parseUtcDateTime("2026-12-24T09:59:00Z");
  seconds(1.1);
  EXPECT_TRUE(timed->isMiniGameUnlocked());
  EXPECT_FALSE(timed->videoBtn->activeSelf());
  now = *sp::parseUtcDateTime("2026-12-24T10:00:00Z");
  EXPECT_FALSE(timed->isMiniGameUnlocked());
  seconds(1.1);  // the offer comes back within a second
  EXPECT_TRUE(timed->videoBtn->activeSelf());
}

TEST_F(ModeTest, ATimedUnlockTapPlaysSurvivalAndABadStoredTimeIsLocked) {
  std::int64_t now = *sp::parseUtcDateTime("2026-12-23T10:00:00Z");
  timed->clock = [&now] { return now; };
  openModes();
  engine->prefs().setString("Mode_SURVIVAL", "12/24/2026 10:00:00 AM");
  EXPECT_FALSE(timed->isMiniGameUnlocked());
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "is not a date-time; locked"));
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalLock"));
  frames();
  EXPECT_EQ(scene(), "MainMenu");
  timed->OnUnlockMiniGame();
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalLock"));
  frames();
  EXPECT_EQ(scene(), "Gameplay");
}

TEST(UtcDateTime, ParsesAndFormatsIso8601) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  const Case cases[] = {{"1970-01-01T00:00:00Z", 0},
                        {"2026-12-24T10:00:00Z", 1798106400},
                        {"2026-12-24T10:00:00", 1798106400},
                        {"2026-12-24", 1798070400},
                        {"2024-02-29T23:59:59Z", 1709251199},
                        {"2026-12-24T24:00:00Z", std::nullopt},
                        {"2026-02-30T10:00:00Z", std::nullopt},
                        {"12/24/2026 10:00", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sp::parseUtcDateTime(c.text), c.seconds);
    if (c.seconds && std::string(c.text).size() == 20)
      EXPECT_EQ(sp::formatUtcDateTime(*c.seconds), c.text);
  }
}

TEST_F(MenuTest, ArenaBuyTakesTheCatalogCostOfALockedLevelOnly) {
  ASSERT_TRUE(click(std::string(kMain) + "ArenaButton"));
  auto* arena = engine->findObjectOfType<ArenaSelectionPanelHandler>();
  ASSERT_NE(arena, nullptr);
  auto* shop = &PermenentUIPanelHandler::Instance()->shopPanel->object();
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/Arena1"));
  EXPECT_EQ(arena->priceText->text(), "600 CASH");
  EXPECT_TRUE(arena->buyButton->activeSelf());
  EXPECT_FALSE(arena->playButton->activeSelf());
  // A stale label does not set the price.
  arena->priceText->setText("5");
  setGarageCoins(599);
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/BuyButton"));
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(state().getCurrentCoins(), 599);
  EXPECT_FALSE(root().levelFactory->allLevelModelControllers["0-1"]->getIfUnlocked());
  shop->setActive(false);
  setGarageCoins(700);
  ASSERT_TRUE(click("MenuCanvas/ArenaScreen/BuyButton"));
  EXPECT_EQ(state().getCurrentCoins(), 100);
  EXPECT_TRUE(root().levelFactory->allLevelModelControllers["0-1"]->getIfUnlocked());
  EXPECT_EQ(root().selectedLevel, "0-1");
  EXPECT_TRUE(arena->playButton->activeSelf());
  EXPECT_FALSE(arena->allLockedImages[1]->object().activeSelf());
  // An unlocked level is never charged again.
  arena->buyButtonPressed();
  EXPECT_EQ(state().getCurrentCoins(), 100);
  // Nor one that is not in the catalog.
  arena->currentlySelectedLevelIndex = 9;
  arena->buyButtonPressed();
  EXPECT_EQ(state().getCurrentCoins(), 100);
}

TEST_F(MenuTest, TheUnlockPopupBuysAndEquipsOnlyWithTheMoney) {
  UnlockItemManager& popup = *PermenentUIPanelHandler::Instance()->unlockItemManager;
  std::vector<bool> closed;
  setGarageCoins(1499);
  popup.showCarPanelWithModel("vehicle_1", [&](bool ok) { closed.push_back(ok); });
  EXPECT_TRUE(popup.rootPanel->activeSelf());
  EXPECT_EQ(popup.windowTitle->text(), "Highway Interceptor");
  ASSERT_EQ(popup.allCars.size(), 6u);
  EXPECT_TRUE(popup.allCars[1]->activeSelf());
  popup.unlockButtonPressed();
  EXPECT_EQ(state().getCurrentCoins(), 1499);  // never into debt
  EXPECT_FALSE(state().isItemBought("vehicle_1"));
  EXPECT_TRUE(popup.rootPanel->activeSelf());
  EXPECT_TRUE(closed.empty());
  setGarageCoins(1500);
  ASSERT_TRUE(
      click("PermenentUIPanelHandler/PermanentCanvas/UnlockItemManager/AllItemsPanel/"
            "RootPanel/UnlockButton"));
  EXPECT_EQ(state().getCurrentCoins(), 0);
  EXPECT_TRUE(state().isItemBought("vehicle_1"));
  EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_1");
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(popup.rootPanel->activeSelf());
  EXPECT_EQ(popup.currentItemKey, "");
}

TEST_F(MenuTest, TheUnlockOfferPresentsTheFirstAffordableCar) {
  setGarageCoins(3000);
  garage().navigateBack();
  auto* offer = engine->findObject("UnlockOffer");
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(click(std::string(kMain) + "UnlockOffer/UnlockButton"));
  UnlockItemManager& popup = *PermenentUIPanelHandler::Instance()->unlockItemManager;
  EXPECT_EQ(popup.currentItemKey, "vehicle_1");
  ASSERT_TRUE(
      click("PermenentUIPanelHandler/PermanentCanvas/UnlockItemManager/AllItemsPanel/"
            "RootPanel/BackButton"));
  EXPECT_FALSE(popup.rootPanel->activeSelf());
  setGarageCoins(0);
  garage().navigateBack();
  EXPECT_FALSE(click(std::string(kMain) + "UnlockOffer/UnlockButton"));  // hidden: nothing to buy
}

TEST_F(MenuTest, ShopButtonsAnnounceThemselvesAndANoneButtonChangesNothing) {
  std::vector<ShopBtnType> heard;
  ShopScript::ShopButtonClickedEvent().add([&](ShopBtnType t) { heard.push_back(t); });
  auto* script = engine->findObjectOfType<ShopScript>();
  ASSERT_NE(script, nullptr);
  script->ButtonClicked(ShopBtnType::NONE);
  EXPECT_EQ(heard, std::vector<ShopBtnType>{ShopBtnType::NONE});
  auto* shop = &PermenentUIPanelHandler::Instance()->shopPanel->object();
  EXPECT_FALSE(shop->activeSelf());
  ASSERT_TRUE(click(std::string(kMain) + "CurrencyBar/ShopButton"));  // OPEN on the bar
  ASSERT_EQ(heard.back(), ShopBtnType::OPEN);
  EXPECT_TRUE(shop->activeSelf());
  frames();  // the panel's own buttons are bound at its first frame
  ASSERT_TRUE(click("PermenentUIPanelHandler/PermanentCanvas/ShopPanel/CloseButton"));
  EXPECT_EQ(heard.back(), ShopBtnType::CLOSE);
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(MenuTest, OneVideoPaysOnceWhicheverOfferAskedForIt) {
  struct Case {
    const char* offer;
    int coins, gems;
  };
  const Case cases[] = {
      {"MainMenuPanel/GarageMenuCanvas/MainPanel/VideoButtons/CoinVideo", 500, 0},
      {"MainMenuPanel/GarageMenuCanvas/MainPanel/CurrencyBar/AddCoinsButton", 500, 0},
      {"MainMenuPanel/GarageMenuCanvas/MainPanel/CurrencyBar/AddGemsButton", 0, 50},
      {"PermenentUIPanelHandler/PermanentCanvas/ShopPanel/CoinVideoOffer", 500, 0},
      {"PermenentUIPanelHandler/PermanentCanvas/ShopPanel/GemVideoOffer", 0, 50}};
  garage().openPanel(MainMenuUIHandler::PanelType::shopPanel);  // the shop over the main panel
  frames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    root().globalData->coins = 0;
    root().globalData->gems = 0;
    ASSERT_TRUE(click(c.offer));
    seconds(1.2);  // the stand-in's video
    EXPECT_EQ(root().GetCurrentCoins(), c.coins);
    EXPECT_EQ(root().GetTotalGems(), c.gems);
    EXPECT_EQ(CoinsAndGemsUI::instance()->coinsText->text(), std::to_string(c.coins));
  }
}

TEST_F(MenuTest, EveryStyleHasAnEntryAndOnePastTheArrayIsLogged) {
  GameUIStyleManager& styles = *GameUIStyleManager::Instance();
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(styles.GetStyle(static_cast<TextStyles>(i))) << i;
  EXPECT_FALSE(styles.GetStyle(static_cast<TextStyles>(9)));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "1988 : Style With Enum"));
  // A label with a style takes its font size and colour, and an outline.
  auto* title =
      engine->findObject("MainMenuPanel")->findDescendant("GarageMenuCanvas/MainPanel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getComponent<sp::Text>()->fontSize, 48);
  EXPECT_NE(title->getComponent<sp::TextShadow>(), nullptr);
}

// BUY spends the bike's price in COINS (it used to unlock for nothing); short of them, it opens
// the shop paying COINS and the bike stays locked.
TEST_F(MenuTest, TheBikeScreenLoadsItsThreeModelsAndBuysWithCoins) {
  ASSERT_TRUE(click(std::string(kMain) + "BikesButton"));
  auto* bikes = engine->findObjectOfType<BikeSelection>();
  ASSERT_NE(bikes, nullptr);
  ASSERT_EQ(bikes->characters.size(), 3u);
  EXPECT_TRUE(bikes->characters[0]->activeSelf());
  EXPECT_FALSE(bikes->buyButton->activeSelf());  // the first bike is open
  bikes->OnPreviousClick();
  EXPECT_EQ(bikes->currentCharacter, 2);
  EXPECT_TRUE(bikes->buyButton->activeSelf());
  EXPECT_EQ(bikes->price->text(), "3000 COINS");
  EXPECT_NEAR(bikes->topSpeedFillImage->fillAmount(), 0.95f, 1e-5f);
  ShopPanelHandler* shop = PermenentUIPanelHandler::Instance()->shopPanel.get();
  root().globalData->coins = 2999;
  ASSERT_TRUE(click("BikesScreen/BikesCanvas/BuyButton"));
  EXPECT_TRUE(bikes->buyButton->activeSelf());
  EXPECT_TRUE(shop->object().activeSelf());
  EXPECT_FALSE(shop->paysCash());
  EXPECT_EQ(root().GetCurrentCoins(), 2999);
  shop->closeButtonPressed();
  root().globalData->coins = 3000;
  ASSERT_TRUE(click("BikesScreen/BikesCanvas/BuyButton"));
  EXPECT_FALSE(bikes->buyButton->activeSelf());
  EXPECT_EQ(root().GetCurrentCoins(), 0);
  bikes->OnNextClick();
  EXPECT_EQ(bikes->currentCharacter, 0);
  // More bikes asked for than were loaded: browsing keeps to the loaded ones.
  bikes->totalNoOfCharacter = 5;
  bikes->OnPreviousClick();
  EXPECT_EQ(bikes->currentCharacter, 2);
  ASSERT_TRUE(click("BikesScreen/BikesCanvas/BackButton"));
  for (auto& c : bikes->characters) EXPECT_FALSE(c->activeSelf());
}

}  // namespace

namespace {

class FixedClockTest : public sptest::EngineTest {};

TEST_F(FixedClockTest, ClockTodayTakesADateTimeAndADateAlone) {
  struct Case {
    const char* setting;
    sp::CalendarDate day;
    std::int64_t now;
  };
  const Case cases[] = {{"2026-12-23T10:00:00Z", {2026, 12, 23}, 1798020000},
                        {"2026-12-23", {2026, 12, 23}, 1797984000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    engine->settings().set("clock.today", c.setting);
    EXPECT_EQ(sp::today(), c.day);
    const double ran = engine->time().realtimeSinceStartup();
    EXPECT_EQ(sp::nowUtcSeconds(), c.now + static_cast<std::int64_t>(ran));
  }
  engine->settings().set("clock.today", "tomorrow");
  sp::today();
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "clock.today"));
}

}  // namespace
