// What the level manager does with pickups: the HUD flash for coins and gems, and the timed
// weapon upgrade of whichever of the player's forms is out.
#include "combat/weapons/custom_weapon_controller.h"
#include "level/level_fixture.h"
#include "platform/packages/car_controller.h"

namespace leveltest {
namespace {

using Pickups = LevelTest;

TEST_F(Pickups, CoinsAndGemsFlashTheirSprite) {
  loadLevel();
  auto coin = std::make_shared<sp::Sprite>();
  auto gem = std::make_shared<sp::Sprite>();
  lgm->newUI.coinSprite = coin;
  lgm->newUI.gemSprite = gem;
  lgm->newUI.gemSpriteColor = {0.f, 1.f, 1.f, 1.f};
  auto* img = lgm->newUI.pickupImage.get();
  ASSERT_FALSE(img->object().activeSelf());
  Pickup::PickupTriggeredEvent().raise(PickupType::COIN, nullptr);
  EXPECT_TRUE(img->object().activeSelf());
  EXPECT_EQ(img->sprite, coin);
  Pickup::PickupTriggeredEvent().raise(PickupType::DIAMOND, nullptr);
  EXPECT_EQ(img->sprite, gem);
  EXPECT_EQ(img->color, sp::Vec4(0.f, 1.f, 1.f, 1.f));
}

TEST_F(Pickups, AWeaponUpgradesTheRobotsMinigunForTenSeconds) {
  loadLevel();
  runSeconds(0.5);
  auto* robotWeapons =
      PlayerManager::instance()->robot->getComponentInChildren<CustomWeaponController>(true);
  ASSERT_NE(robotWeapons, nullptr);
  Pickup::PickupTriggeredEvent().raise(PickupType::WEAPON, nullptr);
  EXPECT_TRUE(robotWeapons->upgraded());
  runSeconds(9.9);
  EXPECT_TRUE(robotWeapons->upgraded());
  runSeconds(0.2);
  EXPECT_FALSE(robotWeapons->upgraded());
}

TEST_F(Pickups, AWeaponUnlocksThePlayersCarLauncherNeverAnAiCars) {
  // An AI car made before the level, so a search for "the first car" meets it first.
  makeRoot();
  auto& ai = engine->createObject("AiCar");
  auto& aiCar = sp::addCar(ai);
  aiCar.playerControlled = false;
  auto& aiWeapons = ai.addComponent<CustomWeaponController>();
  engine->frame();
  loadLevel();
  runSeconds(0.5);
  ASSERT_EQ(engine->findObjectOfType<sp::CarController>(), &aiCar);
  auto* pm = PlayerManager::instance();
  pm->TransformToCar();
  runFrames(2);
  ASSERT_TRUE(pm->car->activeInHierarchy());
  auto* carWeapons = pm->car->getComponentInChildren<CustomWeaponController>(true);
  ASSERT_NE(carWeapons, nullptr);
  Pickup::PickupTriggeredEvent().raise(PickupType::WEAPON, nullptr);
  EXPECT_EQ(lgm->activeCar.get(), pm->car->getComponent<sp::CarController>());
  EXPECT_EQ(lgm->carWeapons.get(), carWeapons);
  EXPECT_NE(lgm->carWeapons.get(), &aiWeapons);
  EXPECT_TRUE(lgm->newUI.carProjectileButton->activeSelf());
  EXPECT_TRUE(lgm->isCallPending(LocalGameManager::kDisableCarProjectileBtn));
  runSeconds(10.1);
  EXPECT_FALSE(lgm->newUI.carProjectileButton->activeSelf());
  // The boost button holds the player's car at full throttle, not the AI car.
  lgm->NosPressed(true);
  runFrames(1);
  EXPECT_TRUE(pm->car->getComponent<sp::CarController>()->permanentGas);
  EXPECT_FALSE(aiCar.permanentGas);
}

}  // namespace
}  // namespace leveltest
