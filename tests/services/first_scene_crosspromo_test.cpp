// The cross-promotion objects as the first scene places and wires them.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "scenes/scene_list.h"
#include "services/cp_plugin_initializer.h"
#include "services/update_manager.h"
#include "services/x_promotion.h"
#include "services/x_promotion_icon.h"
#include "test_support.h"

namespace {

class FirstSceneCrossPromoTest : public sptest::EngineTest {
 protected:
  // Counts the panel's requests to complete the level, which is how the tests see that closing it
  // took effect.
  int completeRequests = 0;
  void SetUp() override {
    EngineTest::SetUp();
    // The scenes have to be registered before index 0 can be loaded.
    scenes::registerGameScenes(*engine);
    engine->loadSceneNow(0);
    XPromotion::levelCompleteRequested().add([this] { ++completeRequests; });
  }
};

TEST_F(FirstSceneCrossPromoTest, ThePanelIconAndPackageAreThereAndOutliveTheFirstScene) {
  engine->runGameSeconds(3.0);  // past the switch to the splash
  XPromotion* xp = XPromotion::instance();
  ASSERT_TRUE(xp);
  ASSERT_TRUE(XPromotionIcon::instance());
  CPPluginInitializer* init = CPPluginInitializer::instance();
  ASSERT_TRUE(init);
  // The first scene is gone by now, so the objects found above survived its unloading in the
  // persistent scene.
  EXPECT_NE(engine->activeScene()->name(), "Bootstrap");
  EXPECT_EQ(&xp->object().scene(), &engine->persistentScene());
  EXPECT_EQ(&init->object().scene(), &engine->persistentScene());
  EXPECT_TRUE(init->loadInSequence);
  EXPECT_TRUE(init->everyHideNewImage);
  EXPECT_EQ(init->packageIdentifier, "com.steelpatrol.game");
  EXPECT_FALSE(xp->PromoPanel->activeSelf());
  EXPECT_TRUE(xp->image);
  EXPECT_TRUE(xp->Btntext);
}

TEST_F(FirstSceneCrossPromoTest, ThePanelsButtonsReachItsOperations) {
  XPromotion* xp = XPromotion::instance();
  ASSERT_TRUE(xp);
  // The address and the ready flag are set by hand, so the panel can be shown without a server or
  // a picture.
  xp->mcurrent_campaign.store_url = "https://store.example/promo";
  xp->isInitiliezed = true;  // as after a downloaded picture
  xp->showPanel();
  ASSERT_TRUE(xp->PromoPanel->activeSelf());
  auto& ui = sp::UiSystem::of(*engine);
  EXPECT_TRUE(ui.clickPath("XPromotion/PromoPanel/PromoImage"));
  EXPECT_TRUE(ui.clickPath("XPromotion/PromoPanel/PlayButton"));
  // The picture and the play button each open the store, so two clicks leave two requests.
  ASSERT_EQ(engine->app().openRequests().size(), 2u);
  EXPECT_EQ(engine->app().openRequests()[1].address, "https://store.example/promo");

  // The click still lands on the button, so this is true, but the panel ignores it and no
  // completion is requested. The 3.1 s below take it past the lock.
  EXPECT_TRUE(ui.clickPath("XPromotion/PromoPanel/CrossButton"));  // locked for 3 s
  EXPECT_EQ(completeRequests, 0);
  engine->runGameSeconds(3.1);
  EXPECT_TRUE(ui.clickPath("XPromotion/PromoPanel/CrossButton"));
  EXPECT_EQ(completeRequests, 1);
  EXPECT_FALSE(xp->PromoPanel->activeSelf());
}

TEST_F(FirstSceneCrossPromoTest, TheWeeklyRefreshIsWiredToTheFreshDownload) {
  CPPluginInitializer* init = CPPluginInitializer::instance();
  ASSERT_TRUE(init);
  auto* updates = init->getComponent<UpdateManager>();
  ASSERT_TRUE(updates);
  EXPECT_EQ(updates->redownload.listenerCount(), 1);
  // The same message may already have been logged at start. Clearing the log means the check below
  // can only be met by the invoke.
  log->clear();
  updates->redownload.invoke();  // no server address in the shipped settings
  EXPECT_TRUE(log->contains("server address is not set"));
}

}  // namespace
