// What the playing screen answers with: the fail screen's reason, the win banner over the
// street until the complete screen, the red flash and threat marker at a hit, the pickup's icon
// flying into its counter.
#include "combat/enemies/enemy_health_bar.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "combat/weapons/muzzle_flash.h"
#include "level/level_fixture.h"
#include "level/screens/level_feedback.h"
#include "platform/gfx/camera.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/physics/rigidbody.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/effect_models.h"
#include "scenes/models/skid_marks.h"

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

// In the street: every barrel flashes as it fires and not after; a hurt enemy's bar shows what
// is left and goes with its death; blob shadows lie on the street under the forms.
TEST_F(Feedback, MuzzleFlashesHealthBarsAndBlobShadows) {
  loadLevel();
  clickOk();
  auto* robot = PlayerManager::instance()->robot.get();
  ASSERT_NE(robot, nullptr);
  auto live = robots();
  ASSERT_FALSE(live.empty());
  CutMeshOnDeath* enemy = live.front();
  auto* bar = enemy->object().getComponent<EnemyHealthBar>();
  ASSERT_NE(bar, nullptr);
  runFrames(1);
  EXPECT_FALSE(bar->bar->activeSelf()) << "no bar at full health";
  enemy->TakeDamage(enemy->startingHealthValue() * 0.25f);
  runFrames(1);
  EXPECT_FALSE(enemy->meshCutted) << "a quarter of its health is no kill";
  if (!enemy->meshCutted) {
    EXPECT_TRUE(bar->bar->activeSelf());
    EXPECT_NEAR(bar->fillPivot->localScale().x, bar->width * bar->fraction(), 1e-4f);
    EXPECT_LT(bar->fraction(), 1.f);
  }
  enemy->TakeDamage(100000.f);
  runFrames(1);
  EXPECT_FALSE(bar->bar->activeSelf()) << "no bar over the dead";

  auto* guns = robot->getComponentInChildren<CustomWeaponController>();
  ASSERT_NE(guns, nullptr);
  std::vector<MuzzleFlash*> flashes;
  for (auto& b : guns->bullets)
    if (b) flashes.push_back(b->object().getComponent<MuzzleFlash>());
  ASSERT_EQ(flashes.size(), 2u);
  guns->LaunchBullets(true);
  runFrames(2);
  for (MuzzleFlash* f : flashes) {
    ASSERT_NE(f, nullptr);
    EXPECT_GE(f->flashes(), 1);
    EXPECT_TRUE(f->flash->activeSelf());
  }
  guns->LaunchBullets(false);
  runSeconds(0.2);
  for (MuzzleFlash* f : flashes) EXPECT_FALSE(f->flash->activeSelf());

  auto* blob = robot->getComponent<scenes::models::BlobShadow>();
  ASSERT_NE(blob, nullptr);
  ASSERT_TRUE(blob->blob);
  EXPECT_NEAR(blob->blob->position().y, 0.025f, 1e-3f);
  EXPECT_NEAR(blob->blob->position().x, robot->transform().position().x, 1e-3f);
  EXPECT_TRUE(blob->blob->object().activeInHierarchy());
  robot->transform().setPosition(robot->transform().position() + sp::Vec3(0.f, 40.f, 0.f));
  blob->onUpdate();
  EXPECT_FALSE(blob->blob->object().activeSelf()) << "too high for a shadow";
}

// Pickups glow on the street and show on the minimap in their own colour.
TEST_F(Feedback, PickupsGlowAndShowOnTheMinimap) {
  loadLevel();
  sp::Vec4 coin{}, gem{};
  for (auto [type, colour] : {std::pair{PickupType::COIN, &coin}, {PickupType::DIAMOND, &gem}}) {
    sp::SceneObject& p = engine->instantiate(scenes::models::pickupTemplate(type, 0), sp::Vec3(0.f),
                                             sp::Quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_NE(p.findChild("Glow"), nullptr);
    auto* marker = sp::MinimapMarker::of(p);
    ASSERT_NE(marker, nullptr);
    *colour = marker->color;
  }
  EXPECT_NE(coin, gem);
}

// Under nitro the car's view widens and eases back after; the rear wheels leave marks on the
// street while it boosts or slides, drawn from a pool that never grows.
TEST_F(Feedback, NitroWidensTheViewAndTheTyresMarkTheStreet) {
  loadLevel();
  clickOk();
  auto* pm = PlayerManager::instance();
  pm->TransformToCar();
  runFrames(2);
  ASSERT_TRUE(pm->car->activeInHierarchy());
  sp::SceneObject* rig = sp::engine().findObject("CarCamera");
  ASSERT_NE(rig, nullptr);
  auto* view = rig->getComponent<sp::Camera>();
  ASSERT_NE(view, nullptr);
  auto* skid = pm->car->getComponent<scenes::models::SkidMarks>();
  ASSERT_NE(skid, nullptr);
  const std::size_t pool = skid->marks.size();
  ASSERT_EQ(pool, 64u);
  sp::SceneObject* poolRoot = sp::engine().findObject("SkidMarks");
  ASSERT_NE(poolRoot, nullptr);
  const std::size_t objects = poolRoot->children().size();
  // Close-laid strips, so the short run the test city allows goes round the pool.
  skid->spacing = 0.05f;
  runSeconds(0.5);
  const float fov0 = view->fieldOfView;
  EXPECT_EQ(skid->marksShowing(), 0) << "standing still marks nothing";

  lgm->NosPressed(true);
  runSeconds(0.1);
  const float easing = view->fieldOfView;
  EXPECT_GT(easing, fov0 + 0.5f);
  EXPECT_LT(easing, fov0 + 10.f) << "eased in, not a jump";
  for (int i = 0; i < 40 && skid->marksLaid() <= static_cast<int>(pool); ++i) runSeconds(0.25);
  EXPECT_GT(view->fieldOfView, fov0 + 10.f);
  EXPECT_GT(skid->marksLaid(), static_cast<int>(pool)) << "the pool has been round at least once";
  EXPECT_GT(skid->marksShowing(), 0);
  EXPECT_EQ(skid->marks.size(), pool);
  EXPECT_EQ(poolRoot->children().size(), objects);

  lgm->NosPressed(false);
  runSeconds(2.5);
  EXPECT_NEAR(view->fieldOfView, fov0, 0.5f);
  // Marks fade: left alone they all go.
  pm->car->getComponent<sp::CarController>()->permanentGas = false;
  runSeconds(skid->life + 0.5);
  const int before = skid->marksLaid();
  // A sideways slide marks the street without nitro.
  sp::Rigidbody* body = pm->car->getComponent<sp::CarController>()->body();
  ASSERT_NE(body, nullptr);
  int showing = 0;
  // Either way, whichever side the street is open on.
  for (int i = 0; i < 40 && showing == 0; ++i) {
    body->setVelocity(pm->car->transform().right() * (i < 20 ? 9.f : -9.f));
    runFrames(1);
    showing = skid->marksShowing();
  }
  EXPECT_GT(skid->marksLaid(), before);
  EXPECT_EQ(skid->marks.size(), pool);
}

}  // namespace
}  // namespace leveltest
