// What the playing screen answers with: the fail screen's reason, the win banner over the
// street until the complete screen, the red flash and threat marker at a hit, the pickup's icon
// flying into its counter.
#include "level/level_fixture.h"
#include "level/screens/level_feedback.h"

namespace leveltest {
namespace {

using Feedback = LevelTest;

sp::SceneObject* hudObject(const char* path) {
  sp::SceneObject* canvas = sp::engine().findObject("GameplayCanvas");
  return canvas ? canvas->findDescendant(path) : nullptr;
}

TEST_F(Feedback, TheFailScreenSaysWhy) {
  const std::pair<LevelFailReason, const char*> cases[] = {
      {LevelFailReason::timeUp, "Time up"},
      {LevelFailReason::healthDown, "Destroyed"},
      {LevelFailReason::carReach, "The car got away"}};
  for (const auto& [reason, text] : cases) {
    SCOPED_TRACE(text);
    TearDown();
    SetUp();
    loadLevel();
    clickOk();
    lgm->Fail(reason);
    ASSERT_EQ(screen(), "levelFail");
    sp::SceneObject* label = hudObject("LevelFailPanel/ReasonText");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(label->getComponent<sp::Text>()->text(), text);
  }
}

TEST_F(Feedback, TheWinBannerStandsOverTheStreetUntilTheCompleteScreen) {
  loadLevel();
  lgm->levelDetails->scoreToCollect = 0;
  sp::SceneObject* banner = hudObject("WinBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf());
  killOne();
  runSeconds(1.5);
  // The celebration: the banner up, the HUD gone, the player's form still in the street.
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_FALSE(lgm->newUI.defaultGameplayUI->activeSelf());
  EXPECT_TRUE(PlayerManager::instance()->robot->activeSelf());
  EXPECT_NEAR(banner->transform().localScale().x, 1.f, 0.05f) << "popped in";
  while (screen() != "levelComplete" && now() < 20.0) runFrames(1);
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(Feedback, AHitFlashesRedAndMarksTheNearestEnemy) {
  loadLevel();
  clickOk();
  runSeconds(0.5);
  sp::SceneObject* flash = hudObject("GamePlayPanel/HurtFeedback/HurtFlash");
  sp::SceneObject* marker = hudObject("GamePlayPanel/HurtFeedback/ThreatMarker");
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(flash->activeSelf());
  lgm->ReduceHealth(10.f);
  runFrames(1);
  EXPECT_TRUE(flash->activeInHierarchy());
  const float a0 = flash->getComponent<sp::Image>()->color.a;
  EXPECT_GT(a0, 0.f);
  EXPECT_TRUE(marker->activeSelf()) << "the level's robots are near the start";
  runSeconds(0.2);
  EXPECT_LT(flash->getComponent<sp::Image>()->color.a, a0) << "fading";
  runSeconds(1.5);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  // One hit, one flash.
  auto* hurt = hudObject("GamePlayPanel/HurtFeedback")->getComponent<HurtFeedback>();
  EXPECT_EQ(hurt->hurts(), 1);
}

TEST_F(Feedback, APickupsIconFliesIntoTheCounterWhichBounces) {
  loadLevel();
  clickOk();
  auto* icon = lgm->newUI.pickupImage.get();
  ASSERT_NE(icon, nullptr);
  auto* bounce = hudObject("GamePlayPanel/CoinsAndGems")->getComponent<CounterBounce>();
  ASSERT_NE(bounce, nullptr);
  const sp::Vec2 home = icon->object().getComponent<sp::UiRect>()->canvasPosition();
  const sp::Vec2 counter =
      hudObject("GamePlayPanel/CoinsAndGems")->getComponent<sp::UiRect>()->canvasPosition();
  lgm->PickupTriggered(PickupType::COIN, nullptr);
  EXPECT_TRUE(icon->object().activeInHierarchy());
  EXPECT_NE(icon->color, sp::Color::white()) << "a gold coin, not a white square";
  runSeconds(0.25);
  const sp::Vec2 mid = icon->object().getComponent<sp::UiRect>()->canvasPosition();
  EXPECT_LT(glm::length(mid - counter), glm::length(home - counter));
  runSeconds(0.5);
  EXPECT_FALSE(icon->object().activeSelf());
  EXPECT_EQ(bounce->bounces(), 1);
  // A second pickup starts again from the middle.
  lgm->PickupTriggered(PickupType::DIAMOND, nullptr);
  runFrames(1);
  EXPECT_LT(glm::length(icon->object().getComponent<sp::UiRect>()->canvasPosition() - home), 40.f);
}

}  // namespace
}  // namespace leveltest
