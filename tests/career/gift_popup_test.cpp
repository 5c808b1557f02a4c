// The gift pop-up as the first scene builds it, over a root with a loaded game state.
#include <nlohmann/json.hpp>
#include <set>

#include "career/global_gift_manager.h"
#include "platform/core/state_dump.h"
#include "root_fixture.h"
#include "scenes/scene_list.h"

namespace {

class GiftPopupTest : public roottest::RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    buildRoot();
    loadState(roottest::makeState(1000));
    scenes::addGiftPopup(*engine->activeScene());
    engine->frame();
    gift = GlobalGiftManager::Instance();
    ASSERT_NE(gift, nullptr);
  }
  static constexpr const char* kPopup = "GlobalGiftManager/GiftCanvas/GiftPopup/";
  bool click(const std::string& name) {
    return sp::UiSystem::of(*engine).clickPath(std::string(kPopup) + name);
  }
  bool shown(const std::string& name) {
    sp::SceneObject* o = sp::UiSystem::of(*engine).findByPath(std::string(kPopup) + name);
    return o && o->activeInHierarchy();
  }
  int savedMoney() { return savedState()->get("money").asInteger(); }
  std::string timerLabel() { return gift->timerText->text(); }
  void openAndGrow(int index, bool random, std::function<void(bool)> cb = {}) {
    gift->initGiftSystemAndGiveGift(index, random, std::move(cb));
    engine->runGameSeconds(1.05);
  }

  GlobalGiftManager* gift = nullptr;
};

TEST_F(GiftPopupTest, ClosedAtStartAndOnItsPersistentCanvas) {
  EXPECT_FALSE(gift->canvas->activeSelf());
  EXPECT_TRUE(gift->object().scene().isPersistent());
  EXPECT_EQ(gift->giftPanels.size(), 2u);
  EXPECT_EQ(gift->currentGiftIndex, 0);
  EXPECT_FLOAT_EQ(gift->timerValue, 3.f);
}

TEST_F(GiftPopupTest, ClaimingGiftOneSavesFiveHundredCoinsBeforeTheCountdown) {
  std::vector<bool> results;
  gift->initGiftSystemAndGiveGift(1, false, [&](bool r) { results.push_back(r); });
  EXPECT_TRUE(shown("GiftImage"));
  EXPECT_FALSE(shown("GiftClaimButton")) << "offered once the picture has grown";
  nlohmann::json ui = engine->stateDump().dump()["ui"]["canvases"];
  auto giftCanvas = std::find_if(ui.begin(), ui.end(), [](const nlohmann::json& c) {
    return c["canvas"] == "GlobalGiftManager/GiftCanvas";
  });
  ASSERT_NE(giftCanvas, ui.end());
  EXPECT_EQ((*giftCanvas)["persistent"], true);
  EXPECT_EQ((*giftCanvas)["visiblePanels"], nlohmann::json::array({"GiftPopup"}));

  engine->runGameSeconds(1.05);
  EXPECT_FALSE(shown("GiftImage"));
  EXPECT_TRUE(shown("GiftClaimText") && shown("GiftClaimButton") && shown("CloseButton"));
  EXPECT_FLOAT_EQ(gift->giftImage->transform().localScale().x, 1.5f);

  ASSERT_TRUE(click("GiftClaimButton"));
  EXPECT_EQ(state().getCurrentCoins(), 1500);
  EXPECT_EQ(savedMoney(), 1500) << "saved at the claim, before the countdown";
  EXPECT_TRUE(gift->startTimer);
  EXPECT_TRUE(shown("TimerPanel"));
  EXPECT_TRUE(shown("GiftPanels/Gift_500"));
  EXPECT_FALSE(shown("GiftPanels/Gift_100"));
  EXPECT_FALSE(shown("GiftClaimButton"));
  engine->runGameSeconds(3.1);
  EXPECT_FALSE(gift->canvas->activeSelf());
  EXPECT_EQ(timerLabel(), "-");
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(gift->returnValue);
  EXPECT_FALSE(gift->returnAction);
}

TEST_F(GiftPopupTest, CountdownAtFourTenthsOfASecondPerFrame) {
  openAndGrow(0, false);
  click("GiftClaimButton");
  EXPECT_EQ(state().getCurrentCoins(), 1100);
  const char* expected[] = {"3s", "3s", "2s", "2s", "1s", "1s", "1s"};
  for (const char* e : expected) {
    engine->frame(0.4f);
    EXPECT_EQ(timerLabel(), e);
    EXPECT_TRUE(gift->canvas->activeSelf());
  }
  log->clear();
  engine->frame(0.4f);
  EXPECT_TRUE(log->contains("TimerText = \"0s\"")) << "the eighth frame sets its label";
  EXPECT_FALSE(gift->canvas->activeSelf()) << "and closes the pop-up";
  EXPECT_EQ(timerLabel(), "-");
  EXPECT_FALSE(gift->startTimer);
}

TEST_F(GiftPopupTest, ClosingGrantsNothingAndReportsFalse) {
  std::vector<bool> results;
  openAndGrow(1, false, [&](bool r) { results.push_back(r); });
  ASSERT_TRUE(click("CloseButton"));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(state().getCurrentCoins(), 1000);
  EXPECT_FALSE(gift->canvas->activeSelf());
  EXPECT_FALSE(shown("TimerPanel"));
}

// An index outside the panels grants by the rules and skips the missing panel.
TEST_F(GiftPopupTest, AGiftWithoutAPanelStillCountsDownAndGrantsByTheRules) {
  openAndGrow(2, false);
  click("GiftClaimButton");
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no panel for gift 2"));
  EXPECT_EQ(state().getCurrentCoins(), 1000);
  EXPECT_TRUE(gift->startTimer);
  engine->runGameSeconds(3.1);
  EXPECT_FALSE(gift->canvas->activeSelf());

  // With a third panel, gift 2 shows it and still grants nothing.
  sp::SceneObject& extra = gift->canvas->findDescendant("GiftPanels")->createChild("Gift_None");
  extra.setActive(false);
  gift->giftPanels.push_back(&extra);
  openAndGrow(2, false);
  click("GiftClaimButton");
  EXPECT_TRUE(extra.activeSelf());
  EXPECT_EQ(state().getCurrentCoins(), 1000);
}

TEST_F(GiftPopupTest, RandomGiftsStayInsideThePanels) {
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    gift->initGiftSystemAndGiveGift(0, true, {});
    seen.insert(gift->currentGiftIndex);
    gift->closeButtonPressed();
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  gift->giftPanels.clear();
  openAndGrow(7, true);
  EXPECT_EQ(gift->currentGiftIndex, 0) << "no panels: gift 0";
  click("GiftClaimButton");
  EXPECT_EQ(state().getCurrentCoins(), 1100);
}

// Opening again kills the running growth, so its end cannot offer the buttons early.
TEST_F(GiftPopupTest, OpeningAgainRestartsThePicture) {
  gift->initGiftSystemAndGiveGift(0, false, {});
  engine->runGameSeconds(0.5);
  int calls = 0;
  gift->initGiftSystemAndGiveGift(1, false, [&](bool) { ++calls; });
  EXPECT_FLOAT_EQ(gift->giftImage->transform().localScale().x, 0.001f);
  engine->runGameSeconds(0.6);
  EXPECT_FALSE(shown("GiftClaimButton"));
  EXPECT_TRUE(shown("GiftImage"));
  engine->runGameSeconds(0.5);
  EXPECT_TRUE(shown("GiftClaimButton"));
  click("GiftClaimButton");
  EXPECT_EQ(state().getCurrentCoins(), 1500);
  engine->runGameSeconds(3.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(GiftPopupTest, ThePopupSurvivesASceneLoad) {
  engine->addToBuildList("Other", [](sp::Scene& s) { s.createObject("Elsewhere"); });
  engine->loadScene("Other");
  engine->runFrames(2);
  ASSERT_EQ(engine->activeScene()->name(), "Other");
  ASSERT_EQ(GlobalGiftManager::Instance(), gift);
  openAndGrow(0, false);
  EXPECT_TRUE(click("GiftClaimButton"));
  EXPECT_EQ(state().getCurrentCoins(), 1100);
}

}  // namespace
