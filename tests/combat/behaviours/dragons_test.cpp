#include <gtest/gtest.h>

#include "combat/dragons/dragons.h"
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "enemies_fixture.h"
#include "forms/active_player_script.h"
#include "forms/flight/flight_system.h"
#include "platform/anim/animator_controller.h"

namespace {

using sp::Vec3;

class DragonsTest : public sptest::EngineTest {
 protected:
  // The spawner (maximum 3, every 3 s), a flying form and a car form.
  DragonSpawnScript& make(int maximum = 3, bool withTemplates = true) {
    loadTestScene([=](sp::Scene& s) {
      sp::SceneObject& container = s.createObject("Dragons");
      auto& spawner = s.createObject("DragonSpawner").addComponent<DragonSpawnScript>();
      spawner.maximumAIToSpawn = maximum;
      spawner.dragonsContainer = &container.transform();
      spawner.offset = Vec3(0.f, 2.f, 0.f);
      if (withTemplates)
        spawner.flyingPrefabs = {sp::makeTemplate("Dragon", [](sp::SceneObject& d) {
          auto c = std::make_shared<sp::AnimatorController>();
          c->addParameter("FIRE", sp::AnimatorParameterType::Trigger);
          c->addState("Fly", sp::AnimationClip{"Fly", 1.f, true, {}});
          c->addState("Fire", sp::AnimationClip{"Fire", 0.5f, false, {}});
          sp::AnimatorTransition fire;
          fire.to = "Fire";
          fire.conditions = {sp::AnimatorCondition::isTrue("FIRE")};
          c->anyStateTransitions.push_back(fire);
          c->addTransitionAtEnd("Fire", "Fly");
          d.createChild("Model").addComponent<sp::Animator>().setController(c);
          d.addComponent<DragonScript>();
        })};
      sp::SceneObject& jet = s.createObject("FlyingCar");
      jet.addComponent<FlightSystem>();
      jet.setActive(false);
      s.createObject("Car").setActive(false);
    });
    engine->frame();
    return *engine->findObjectOfType<DragonSpawnScript>();
  }
  void announce(const char* form, const Vec3& at = Vec3(0.f, 50.f, 0.f)) {
    sp::SceneObject* o = engine->findObject(form, true);
    o->transform().setPosition(at);
    ActivePlayerScript::activePlayerEvent().raise(&o->transform());
  }
  int dragons() { return engine->findObject("Dragons")->childCount(); }
};

TEST_F(DragonsTest, SpawningStartsOneSecondAfterAFlyingFormAndStopsAtTheMaximum) {
  auto& s = make();
  announce("Car");
  engine->runGameSeconds(2.0);
  EXPECT_EQ(dragons(), 0) << "the car cannot fly";
  EXPECT_EQ(s.player()->object().name(), "Car");
  announce("FlyingCar");
  engine->runGameSeconds(0.95);
  EXPECT_EQ(dragons(), 0);
  engine->runGameSeconds(0.1);
  EXPECT_EQ(dragons(), 1) << "1 s after the announcement";
  engine->runGameSeconds(6.0);
  EXPECT_EQ(dragons(), 3);
  EXPECT_EQ(s.spawnedCount(), 3);
  s.SpawnAI();
  engine->runGameSeconds(6.0);
  EXPECT_EQ(dragons(), 3) << "no more than the maximum";
  announce("Car");
  EXPECT_TRUE(s.spawning()) << "a later form that cannot fly leaves the repetition running";
}

TEST_F(DragonsTest, ASecondAnnouncementRestartsTheRepetition) {
  auto& s = make(10);
  announce("FlyingCar");
  engine->runGameSeconds(2.5);  // spawns at 1 s; the next would come at 4 s
  EXPECT_EQ(s.spawnedCount(), 1);
  announce("FlyingCar");
  engine->runGameSeconds(1.05);
  EXPECT_EQ(s.spawnedCount(), 2) << "1 s after the second announcement, not at 4 s";
  engine->runGameSeconds(2.9);
  EXPECT_EQ(s.spawnedCount(), 2);
  engine->runGameSeconds(0.1);
  EXPECT_EQ(s.spawnedCount(), 3);
}

TEST_F(DragonsTest, SpawnsKeepToTheHeightWindowAroundThePlayer) {
  struct Case {
    float playerHeight;
    float centre;  // expected spawn height, before the cloud
    float spread;  // random whole number, forward vector and cloud radius
  };
  for (Case c : {Case{100.f, 102.f, 5.f + 1.f + 10.f}, Case{5.f, 22.f, 1.f + 10.f}}) {
    SCOPED_TRACE(c.playerHeight);
    auto& s = make(40);
    announce("FlyingCar", Vec3(30.f, c.playerHeight, -20.f));
    for (int i = 0; i < 40; ++i) s.SpawnAI();
    float lo = 1e9f, hi = -1e9f;
    for (auto& d : engine->findObject("Dragons")->children()) {
      Vec3 p = d->transform().position();
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
      EXPECT_LE(std::hypot(p.x - 30.f, p.z + 20.f), 11.f + 1e-3f);
    }
    EXPECT_GE(lo, c.centre - c.spread - 1e-3f);
    EXPECT_LE(hi, c.centre + c.spread + 1e-3f);
    EXPECT_GT(hi - lo, 4.f) << "spread through the cloud";
  }
}

TEST_F(DragonsTest, DragonDeathsRemovalsAndFlyingCarExplosionsFreeAPlaceOthersDoNot) {
  auto& s = make();
  announce("FlyingCar");
  for (int i = 0; i < 3; ++i) s.SpawnAI();
  ASSERT_EQ(s.spawnedCount(), 3);
  struct Case {
    const char* what;
    std::function<void()> notice;
    int change;
  };
  const Case cases[] = {
      {"robot death", [] { CutMeshOnDeath::EnemyDeadEvent().raise(300, EnemyType::ROBOT); }, 0},
      {"car death", [] { CutMeshOnDeath::EnemyDeadEvent().raise(200, EnemyType::CAR); }, 0},
      {"robot removal",
       [] { DespawnAIIfOutOfRange::DespawnAIEvent().raise(EnemyType::ROBOT, nullptr); }, 0},
      {"dragon death", [] { CutMeshOnDeath::EnemyDeadEvent().raise(300, EnemyType::DRAGON); }, -1},
      {"dragon removal",
       [] { DespawnAIIfOutOfRange::DespawnAIEvent().raise(EnemyType::DRAGON, nullptr); }, -1},
      {"flying car exploded", [] { CarDestructionScript::FlyinCarExplodedEvent().raise(); }, -1},
      {"below zero", [] { CarDestructionScript::FlyinCarExplodedEvent().raise(); }, 0},
  };
  for (const Case& c : cases) {
    int before = s.spawnedCount();
    c.notice();
    EXPECT_EQ(s.spawnedCount() - before, c.change) << c.what;
  }
  EXPECT_EQ(s.spawnedCount(), 0);
}

TEST_F(DragonsTest, NoTemplatesSpawnNothingAndKeepTheCount) {
  auto& s = make(3, false);
  announce("FlyingCar");
  engine->runGameSeconds(5.0);
  EXPECT_EQ(dragons(), 0);
  EXPECT_EQ(s.spawnedCount(), 0);
}

TEST_F(DragonsTest, EveryDragonBreathesFireWheneverAnyAiLauncherFires) {
  auto& s = make();
  announce("FlyingCar");
  for (int i = 0; i < 3; ++i) s.SpawnAI();
  engine->frame();
  sp::SceneObject& gun = engine->activeScene()->createObject("SomeAiGun");
  auto& l = gun.addComponent<sp::WeaponLauncher>();
  l.isAI = true;
  l.Missile = sp::makeTemplate("Shot", [](sp::SceneObject&) {});
  engine->frame();
  ASSERT_TRUE(l.Shoot());
  engine->frame();
  for (DragonScript* d : engine->findObjectsOfType<DragonScript>()) {
    EXPECT_EQ(d->fireAnimations(), 1);
    EXPECT_TRUE(d->object().findChild("Model")->getComponent<sp::Animator>()->currentState().isName(
        "Fire"));
  }
  sp::WeaponLauncher::aiLauncherFired().raise(false);
  for (DragonScript* d : engine->findObjectsOfType<DragonScript>())
    EXPECT_EQ(d->fireAnimations(), 1) << "false plays nothing";
}

}  // namespace
