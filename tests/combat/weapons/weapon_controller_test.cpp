#include <gtest/gtest.h>

#include "level/manager/local_game_manager.h"
#include "weapons_fixture.h"

namespace {

using sp::Vec3;

class WeaponControllerTest : public sptest::EngineTest {
 protected:
  // A car with two barrels and a heavy launcher, 30 m short of a wall.
  CustomWeaponController& makeCar() {
    loadTestScene([](sp::Scene& s) {
      sptest::addFlatGround(s);
      sp::SceneObject& car = s.createObject("Car");
      car.transform().setPosition(Vec3(0.f, 1.f, 0.f));
      auto bullet = sp::makeProjectileTemplate("Tracer", {});
      sp::ProjectileSettings heavy;
      heavy.hit = sp::ProjectileHit::Trigger;
      heavy.speed = 40.f;
      auto& w = car.addComponent<CustomWeaponController>();
      w.bullets = {&sptest::addBarrel(car, "BarrelL", bullet),
                   &sptest::addBarrel(car, "BarrelR", bullet)};
      w.fireball =
          &sptest::addBarrel(car, "Launcher", sp::makeProjectileTemplate("Fireball", heavy), 1.f);
      sp::SceneObject& wall = s.createObject("Wall");
      wall.transform().setPosition(Vec3(0.f, 1.f, 30.f));
      wall.addComponent<sp::BoxCollider>(Vec3(10.f, 4.f, 1.f));
    });
    auto* w = engine->findObjectOfType<CustomWeaponController>();
    w->ShootingFireballEvent().add([this](bool on) { events.push_back(on); });
    engine->frame();
    return *w;
  }
  int shots(CustomWeaponController& w) {
    int n = 0;
    for (auto& b : w.bullets) n += b->shotsFired();
    return n;
  }
  std::vector<bool> events;
};

TEST_F(WeaponControllerTest, HeldFireAsksEveryBarrelEachFrameAndNothingAfterTheWin) {
  auto& w = makeCar();
  engine->runFrames(10);
  EXPECT_EQ(shots(w), 0) << "not while the button is up";
  w.LaunchBullets(true);
  engine->runFrames(30);  // 0.5 s at a 0.1 s reload: five or six shots a barrel
  EXPECT_EQ(w.barrelShots(), 60) << "both barrels asked every frame";
  EXPECT_GE(w.bullets[0]->shotsFired(), 5);
  EXPECT_EQ(w.bullets[0]->shotsFired(), w.bullets[1]->shotsFired());
  EXPECT_NE(engine->findObject("Tracer(Clone)"), nullptr) << "real projectiles in flight";
  w.LaunchBullets(false);
  engine->runFrames(5);
  int before = shots(w);
  EXPECT_EQ(w.barrelShots(), 60);

  LocalGameManager::GameOverEvent().raise();
  EXPECT_TRUE(w.gameOver);
  w.LaunchBullets(true);
  engine->runGameSeconds(1.0);
  EXPECT_EQ(shots(w), before) << "the minigun is silent after the win";

  w.ThrowFireball();
  engine->runGameSeconds(0.2);
  EXPECT_EQ(w.fireball->shotsFired(), 1) << "the heavy launcher still fires";
}

TEST_F(WeaponControllerTest, AVehicleThrowFiresOnceAfterATenthAndLeavesTheFlagSet) {
  auto& w = makeCar();
  w.ThrowFireball();
  EXPECT_EQ(events, (std::vector<bool>{true}));
  EXPECT_TRUE(w.throwingFireBalls);
  engine->runGameSeconds(0.05);
  EXPECT_EQ(w.fireball->shotsFired(), 0) << "not before 0.1 s";
  engine->runGameSeconds(0.1);
  EXPECT_EQ(w.fireball->shotsFired(), 1);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_TRUE(w.throwingFireBalls) << "vehicles' throws leave the flag set";
  EXPECT_TRUE(w.fireball->ShowCrosshair);
  engine->runGameSeconds(1.0);
  EXPECT_EQ(w.fireball->shotsFired(), 1);
  EXPECT_EQ(engine->findObject("Fireball(Clone)"), nullptr) << "it stopped at the wall";
}

TEST_F(WeaponControllerTest, AnUpgradeSwapsEveryBarrelsRoundAndTheDowngradeRestoresTheDefault) {
  auto& w = makeCar();
  auto& level = engine->activeScene()->createObject("Level").addComponent<LocalGameManager>();
  auto plain = sp::makeProjectileTemplate("PlainRound", {});
  auto hot = sp::makeProjectileTemplate("HotRound", {});
  level.objectContainer.playerMinigunMissileDefault = plain;
  level.objectContainer.playerMinigunMissileUpgraded = hot;
  engine->frame();
  ASSERT_EQ(LocalGameManager::instance(), &level);
  w.UpgradeMiniGun(true);
  for (auto& b : w.bullets) EXPECT_EQ(b->Missile, hot);
  EXPECT_EQ(w.fireball->Missile->name, "Fireball") << "the heavy weapon keeps its own";
  w.LaunchBullets(true);
  engine->frame();
  EXPECT_NE(engine->findObject("HotRound(Clone)"), nullptr);
  w.UpgradeMiniGun(false);
  for (auto& b : w.bullets) EXPECT_EQ(b->Missile, plain);
  EXPECT_FALSE(w.upgraded());
}

}  // namespace
