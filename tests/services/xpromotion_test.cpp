/*
 * Tests the cross-promotion panel and the menu icon against pictures served by the loopback
 * server. A test hands over a campaign name and a JSON list, the component picks the matching
 * entry, downloads its picture and then reports itself ready. From there the panel tests follow
 * the game clock through showing, unlocking and closing, and count the requests for the
 * level-complete screen. The icon tests open a menu scene before or after the download and check
 * what its image shows.
 */
#include "crosspromo_fixture.h"
#include "platform/ui/ui.h"
#include "services/promoicon.h"
#include "services/x_promotion.h"
#include "services/x_promotion_icon.h"

namespace {

// "URL" is a placeholder for the server's address, whose port is known only at run time;
// withServer fills it in.
const char* kPanelJson = R"({"xpromo_campaigns":[
  {"campaign_name":"winter","store_url":"https://store.example/winter","promoImage_url":"URL/winter.png","buttonText":"PLAY WINTER"},
  {"campaign_name":"summer","store_url":"market://details?id=com.maker.summer","promoImage_url":"URL/summer.png","buttonText":"GET IT"}]})";
const char* kIconJson = R"({"xpromo_campaigns_icon":[
  {"campaign_name":"icon1","store_url":"https://store.example/icon1","promoImage_url":"URL/icon1.png"}]})";

// Builds a panel with picture and button text plus the icon component, and serves pictures of
// different sizes, so a texture's width tells which one was loaded.
class XPromotionTest : public sptest::CrossPromoTest {
 protected:
  XPromotion* xp = nullptr;
  XPromotionIcon* icon = nullptr;
  sp::Text* label = nullptr;
  int completeRequests = 0;

  void SetUp() override {
    CrossPromoTest::SetUp();
    server.serve("/winter.png", sptest::HttpReply{200, sptest::pngBytes(6, 4), "image/png"});
    server.serve("/summer.png", sptest::HttpReply{200, sptest::pngBytes(3, 3), "image/png"});
    server.serve("/icon1.png", sptest::HttpReply{200, sptest::pngBytes(2, 2), "image/png"});
    loadTestScene([&](sp::Scene& s) {
      auto& o = s.createObject("XPromotion");
      xp = &o.addComponent<XPromotion>();
      auto& panel = o.createChild("PromoPanel");
      // Hidden from the start, so a visible panel can only be the work of showPanel.
      panel.setActive(false);
      xp->PromoPanel = &panel;
      xp->image = &panel.createChild("PromoImage").addComponent<sp::Image>();
      label = &panel.createChild("ButtonText").addComponent<sp::Text>();
      xp->Btntext = label;
      icon = &s.createObject("XPromotionIcon").addComponent<XPromotionIcon>();
    });
    XPromotion::levelCompleteRequested().add([this] { ++completeRequests; });
  }
  std::string withServer(const char* json) const {
    std::string s = json;
    for (std::size_t at; (at = s.find("URL")) != std::string::npos;)
      s.replace(at, 3, server.url(""));
    return s;
  }
  // Stands in for the arrival of the remote values: both fields must be filled before
  // InitlizeXpromo reads them.
  void choose(const std::string& name, const std::string& json) {
    xp->currentCompaing = name;
    xp->jsonstring = json;
    xp->InitlizeXpromo();
  }
  // A failed ASSERT here returns from this helper only, so the calling test goes on with its next
  // line.
  void initialisedPanel() {
    choose("winter", withServer(kPanelJson));
    ASSERT_TRUE(runUntil([&] { return xp->isInitiliezed; }));
  }
  bool panelShown() const { return xp->PromoPanel->activeSelf(); }
};

// The rows run on one component in this order, with the match last, because the checks after the
// loop read the state that the match leaves behind.
TEST_F(XPromotionTest, ChoosesTheCampaignTheRemoteValueNames) {
  struct Case {
    const char* name;
    std::string campaign;
    std::string json;
    bool chosen;
  };
  std::string json = withServer(kPanelJson);
  std::vector<Case> cases = {
      {"no campaign name", "", json, false},
      {"no list", "summer", "", false},
      {"not JSON", "summer", "{\"xpromo_campaigns\":[", false},
      {"wrong shape", "summer", R"({"xpromo_campaigns":{"campaign_name":"summer"}})", false},
      {"no match", "autumn", json, false},
      {"match", "summer", json, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    choose(c.campaign, c.json);
    EXPECT_EQ(xp->campaignChosen(), c.chosen);
  }
  // At least two rows parse the full list, so a size of 2 shows that each choice replaces the
  // list; appending would give 4 or more.
  EXPECT_EQ(xp->myCampainList.size(), 2u);
  EXPECT_EQ(xp->mcurrent_campaign.campaign_name, "summer");
  EXPECT_EQ(xp->mcurrent_campaign.store_url, "market://details?id=com.maker.summer");
  EXPECT_EQ(label->text(), "GET IT");
}

TEST_F(XPromotionTest, ThePictureIsFetched3SecondsAfterTheChoice) {
  choose("winter", withServer(kPanelJson));
  // Just short of the 3 seconds, nothing may have been requested yet.
  engine->runGameSeconds(2.9);
  EXPECT_EQ(server.hits("/winter.png"), 0);
  ASSERT_TRUE(runUntil([&] { return xp->isInitiliezed; }));
  EXPECT_EQ(server.hits("/winter.png"), 1);
  ASSERT_TRUE(xp->image->sprite);
  EXPECT_EQ(xp->image->sprite->texture->width(), 6);
  EXPECT_FLOAT_EQ(xp->image->sprite->pivot.x, 0.5f);
}

// A picture that cannot be loaded must not hold up the game: showPanel then skips the panel and
// asks for the complete screen at once. Hits are counted per path and outlive a change of route,
// so the retry through CallRoutine brings the count from 1 to 2.
TEST_F(XPromotionTest, AFailedPictureLeavesThePanelOutAndCallRoutineTriesAgain) {
  server.serve("/winter.png", sptest::HttpReply{404, "gone"});
  choose("winter", withServer(kPanelJson));
  ASSERT_TRUE(
      runUntil([&] { return log->contains(sp::LogLevel::Error, "Cross-promotion picture"); }));
  EXPECT_EQ(server.hits("/winter.png"), 1);
  EXPECT_FALSE(xp->isInitiliezed);

  xp->showPanel();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(completeRequests, 1);

  server.serve("/winter.png", sptest::HttpReply{200, sptest::pngBytes(6, 4)});
  xp->CallRoutine();
  ASSERT_TRUE(runUntil([&] { return xp->isInitiliezed; }));
  EXPECT_EQ(server.hits("/winter.png"), 2);
}

TEST_F(XPromotionTest, TheTimerClosesThePanelAfter7Seconds) {
  initialisedPanel();
  xp->showPanel();
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(xp->isCrossEnabled);
  engine->runGameSeconds(2.9);
  xp->OnClickCross();  // still locked
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(completeRequests, 0);
  engine->runGameSeconds(0.2);
  EXPECT_TRUE(xp->isCrossEnabled);
  engine->runGameSeconds(3.7);  // 6.8 s
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(completeRequests, 0);
  engine->runGameSeconds(0.3);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(completeRequests, 1);
  engine->runGameSeconds(5);
  EXPECT_EQ(completeRequests, 1);
}

TEST_F(XPromotionTest, ClosingAt4SecondsShowsTheCompleteScreenOnce) {
  initialisedPanel();
  xp->showPanel();
  // Four seconds lies between the unlocking at 3 s and the automatic closing at 7 s, so the tap is
  // what closes the panel.
  engine->runGameSeconds(4.0);
  xp->OnClickCross();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(completeRequests, 1);
  // Now 9 s after showing: a timer left running would have raised a second request by this time.
  engine->runGameSeconds(5.0);  // past the timer's 7 s
  EXPECT_EQ(completeRequests, 1);
  EXPECT_FALSE(panelShown());
}

TEST_F(XPromotionTest, ThePanelIsShownAfterTheFirstWonLevelOfARunOnly) {
  initialisedPanel();
  EXPECT_FALSE(XPromotion::isShownInSession());
  xp->showPanel();
  EXPECT_TRUE(XPromotion::isShownInSession());
  engine->runGameSeconds(7.5);
  EXPECT_EQ(completeRequests, 1);

  // The panel has had its one showing, so this call goes straight to the complete screen and
  // raises the count to 2 with no time passing.
  xp->showPanel();  // the next won level
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(completeRequests, 2);

  // A new run starts afresh.
  makeEngine();
  // The old engine is gone, and xp, icon and label went with it, so only the static function may
  // be used here.
  EXPECT_FALSE(XPromotion::isShownInSession());
}

// The link comes from the chosen campaign, so a tap works without waiting for the picture. Three
// taps leave two recorded requests, one allowed and one refused, which means one of the unsuitable
// links never became a request. The mixed-case "MailTo:" keeps the scheme check from relying on
// lower case.
TEST_F(XPromotionTest, TappingThePictureOpensTheStoreLinkThroughThePlatform) {
  choose("summer", withServer(kPanelJson));
  xp->OnClickPanel();
  std::string hostile =
      R"({"xpromo_campaigns":[{"campaign_name":"x","store_url":"file:///etc/passwd","promoImage_url":"","buttonText":""}]})";
  choose("x", hostile);
  xp->OnClickPanel();
  std::string mail =
      R"({"xpromo_campaigns":[{"campaign_name":"m","store_url":"MailTo:someone@example.com","promoImage_url":"","buttonText":""}]})";
  choose("m", mail);
  xp->OnClickPanel();
  auto& opened = engine->app().openRequests();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].address, "market://details?id=com.maker.summer");
  EXPECT_TRUE(opened[0].allowed);
  EXPECT_FALSE(opened[1].allowed);
  EXPECT_TRUE(log->contains("not a web or store page"));
}

// Both objects were created in the test scene, so finding them in the persistent scene shows that
// they moved themselves there.
TEST_F(XPromotionTest, PanelAndIconSurviveSceneLoads) {
  EXPECT_EQ(XPromotion::instance(), xp);
  EXPECT_EQ(XPromotionIcon::instance(), icon);
  EXPECT_EQ(&xp->object().scene(), &engine->persistentScene());
  EXPECT_EQ(&icon->object().scene(), &engine->persistentScene());
}

// Adds a menu scene to the panel fixture. The icon component lives on in the persistent scene
// while the menu's own image comes and goes with its scene.
class XPromotionIconTest : public XPromotionTest {
 protected:
  sp::Image* iconImage = nullptr;
  Promoicon* promo = nullptr;
  // Loads the menu at once, which replaces the test scene; promo and iconImage are valid only
  // after this call. The image starts hidden, so its visibility reports that a picture arrived.
  void addMenuIcon() {
    engine->addToBuildList("Menu", [&](sp::Scene& s) {
      auto& o = s.createObject("PromoIcon");
      promo = &o.addComponent<Promoicon>();
      auto& img = o.createChild("Icon");
      img.setActive(false);
      iconImage = &img.addComponent<sp::Image>();
      promo->img = iconImage;
    });
    engine->loadSceneNow("Menu");
  }
  void chooseIcon(const std::string& name) {
    icon->currenticonCompaing = name;
    icon->jsonstringicon = withServer(kIconJson);
    icon->InitlizeXpromoIcon();
  }
};

TEST_F(XPromotionIconTest, AMenuIconOpenedAfterTheDownloadShowsThePicture) {
  chooseIcon("icon1");
  ASSERT_TRUE(runUntil([&] { return icon->isInitiliezedicon; }));
  EXPECT_GE(engine->time().time(), 0.1);
  EXPECT_EQ(icon->mcurrent_iconcampaign.store_url, "https://store.example/icon1");
  addMenuIcon();
  engine->frame();  // Promoicon's first frame
  EXPECT_TRUE(iconImage->object().activeSelf());
  // Compares with the icon component's own sprite, so the menu must show the picture already
  // downloaded.
  EXPECT_EQ(iconImage->sprite, icon->iconSprite);
  promo->OnClickIcon();
  ASSERT_EQ(engine->app().openRequests().size(), 1u);
  EXPECT_EQ(engine->app().openRequests()[0].address, "https://store.example/icon1");
}

// The reverse order: the menu image waits hidden and must be visible by the time the ready flag is
// seen.
TEST_F(XPromotionIconTest, AMenuIconOpenedBeforeTheDownloadShowsItWhenItArrives) {
  chooseIcon("icon1");
  addMenuIcon();
  engine->frame();
  EXPECT_FALSE(iconImage->object().activeSelf());
  ASSERT_TRUE(runUntil([&] { return icon->isInitiliezedicon; }));
  EXPECT_TRUE(iconImage->object().activeSelf());
  ASSERT_TRUE(iconImage->sprite);
  EXPECT_EQ(iconImage->sprite->texture->width(), 2);
  // One or two requests are both accepted, so the test does not settle whether opening the menu
  // early causes a fetch of its own.
  EXPECT_LE(server.hits("/icon1.png"), 2);
}

TEST_F(XPromotionIconTest, NoMatchOrAFailedPictureKeepsTheIconHidden) {
  chooseIcon("other");
  EXPECT_FALSE(icon->campaignChosen());
  server.serve("/icon1.png", sptest::HttpReply{500, "down"});
  chooseIcon("icon1");
  addMenuIcon();
  ASSERT_TRUE(
      runUntil([&] { return log->contains(sp::LogLevel::Error, "Cross-promotion icon picture"); }));
  // Ten further frames would reveal an icon that is switched on late, after the error was logged.
  engine->runFrames(10);
  EXPECT_FALSE(icon->isInitiliezedicon);
  EXPECT_FALSE(iconImage->object().activeSelf());
}

}  // namespace
