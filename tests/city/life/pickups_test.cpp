#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "city/pickups/pickup.h"
#include "city/pickups/pickup_spawm_point.h"
#include "city/pickups/pickup_spawner_script.h"
#include "city_fixture.h"
#include "diagnostics/pickup_diagnostics.h"
#include "scenes/models/city_life_models.h"

namespace {

using sp::Vec3;

constexpr int kPickupLayer = 9;

class PickupsTest : public sptest::CityTest {
 protected:
  struct Built {
    PickupSpawnerScript* spawner = nullptr;
    sp::SceneObject* player = nullptr;
    std::vector<PickupSpawmPoint*> points;
  };

  // A spawner at the origin with the given templates and spawn points (in this order).
  Built build(std::vector<PickupType> types, std::vector<Vec3> points, Vec3 playerAt = Vec3(0.f),
              float radius = 35.f) {
    Built b;
    loadCity([&](sp::Scene& s) {
      b.player = &addPlayer(s, playerAt);
      b.player->getComponent<sp::Rigidbody>()->setBodyType(sp::BodyType::Kinematic);
      sp::SceneObject& parent = s.createObject("Pickups");
      for (const Vec3& p : points) {
        sp::SceneObject& o = s.createObject("PickupPoint");
        o.setLayer(kPickupLayer);
        o.transform().setPosition(p);
        o.addComponent<sp::SphereCollider>(0.5f, Vec3(0.f), true);
        b.points.push_back(&o.addComponent<PickupSpawmPoint>());
      }
      auto& sp = s.createObject("PickupSpawner").addComponent<PickupSpawnerScript>();
      sp.radius = radius;
      sp.sphereCastMask = sp::layerBit(kPickupLayer);
      sp.pickUpParent = &parent;
      for (PickupType t : types)
        sp.pickups.push_back({scenes::models::pickupTemplate(t, kPickupLayer), t});
      b.spawner = &sp;
    });
    city::activePlayerEvent().raise(&b.player->transform());
    return b;
  }

  std::vector<Pickup*> pickups() { return engine->findObjectsOfType<Pickup>(); }

  // Touches a pickup with the player and gives the notices a few frames.
  void touch(sp::SceneObject& player, const Pickup& p) {
    player.transform().setPosition(p.transform().position());
    engine->runFrames(3);
  }
};

TEST_F(PickupsTest, AtMostThreeOrdinaryAndOneWeaponPickupLiveAtOnce) {
  std::vector<Vec3> ring;
  for (int i = 0; i < 12; ++i) {
    float a = i * 30.f * sp::math::kDegToRad;
    ring.push_back(Vec3(std::cos(a) * 25.f, 0.f, std::sin(a) * 25.f));
  }
  auto b =
      build({PickupType::WEAPON, PickupType::COIN, PickupType::WEAPON, PickupType::DIAMOND}, ring);
  runSeconds(4.9);
  EXPECT_TRUE(pickups().empty()) << "the first pass is after 5 s";
  runSeconds(60.0);
  auto alive = pickups();
  int weapons = 0;
  for (Pickup* p : alive) weapons += p->pickupType == PickupType::WEAPON;
  EXPECT_EQ(b.spawner->currentObjects, 3);
  EXPECT_LE(b.spawner->currentWeaponPickups, 1);
  EXPECT_EQ(static_cast<int>(alive.size()),
            b.spawner->currentObjects + b.spawner->currentWeaponPickups);
  EXPECT_LE(static_cast<int>(alive.size()) - weapons, 3 + (weapons > 1 ? 1 : 0));
  int occupied = 0;
  for (auto* p : b.points) occupied += p->occupied;
  EXPECT_EQ(occupied, static_cast<int>(alive.size()));
  for (Pickup* p : alive) {
    ASSERT_TRUE(p->spawnPoint);
    EXPECT_EQ(p->transform().position(), p->spawnPoint->transform().position());
    EXPECT_EQ(p->object().parent()->name(), "Pickups");
  }
}

TEST_F(PickupsTest, APassEndsAtTheFirstNearPointAndSkipsPointsNearAPickup) {
  struct Case {
    std::vector<Vec3> points;
    std::vector<bool> filled;
  };
  const Case cases[] = {
      // far, near (ends the pass), far
      {{{20, 0, 0}, {5, 0, 0}, {0, 0, 25}}, {true, false, false}},
      // the near point first: nothing at all
      {{{5, 0, 0}, {20, 0, 0}, {0, 0, 25}}, {false, false, false}},
      // the second point is 6 m from the first one's pickup
      {{{20, 0, 0}, {20, 0, 6}, {-20, 0, 0}}, {true, false, true}},
  };
  for (const Case& c : cases) {
    auto b = build({PickupType::COIN}, c.points);
    runSeconds(5.1);
    EXPECT_EQ(b.spawner->passes(), 1);
    for (std::size_t i = 0; i < c.points.size(); ++i)
      EXPECT_EQ(b.points[i]->occupied, c.filled[i]) << "point " << i;
  }
}

TEST_F(PickupsTest, ACoinTouchPaysOnceEvenWithSeveralPlayerColliders) {
  auto b = build({PickupType::COIN}, {{20, 0, 0}});
  for (float x : {-0.5f, 0.5f}) {
    sp::SceneObject& extra = b.player->createChild("Arm");
    extra.setTag("Player");
    extra.transform().setLocalPosition(Vec3(x, 1.f, 0.f));
    extra.addComponent<sp::BoxCollider>(Vec3(0.4f));
  }
  std::map<PickupType, int> reported;
  Pickup::PickupTriggeredEvent().add([&](PickupType t, Pickup*) { ++reported[t]; });
  runSeconds(5.1);
  ASSERT_EQ(pickups().size(), 1u);
  Pickup& coin = *pickups().front();
  EXPECT_EQ(Pickup::instance(), &coin);
  std::uint64_t chimes = sounds->pickupTriggerSound->playCount();
  touch(*b.player, coin);
  EXPECT_EQ(reported[PickupType::COIN], 1);
  EXPECT_EQ(engine->prefs().getInt("Coins"), 100);
  EXPECT_EQ(Pickup::temp1(), 500);
  EXPECT_EQ(log->count("temp500"), 1);
  EXPECT_EQ(sounds->pickupTriggerSound->playCount() - chimes, 1u);
  // Saved at once: a fresh read of the file sees it.
  sp::Prefs fresh;
  fresh.load(engine->prefs().path());
  EXPECT_EQ(fresh.getInt("Coins"), 100);
  runSeconds(0.2);
  EXPECT_TRUE(pickups().empty()) << "removed 0.1 s after the touch";
  EXPECT_FALSE(b.points[0]->occupied);
  EXPECT_EQ(b.spawner->currentObjects, 1);
  runSeconds(1.0);
  EXPECT_EQ(b.spawner->currentObjects, 0) << "the count falls 1 s after the removal";
}

TEST_F(PickupsTest, ADiamondTouchAddsFiveDiamonds) {
  auto b = build({PickupType::DIAMOND}, {{20, 0, 0}});
  runSeconds(5.1);
  ASSERT_EQ(pickups().size(), 1u);
  touch(*b.player, *pickups().front());
  EXPECT_EQ(engine->prefs().getInt("Diamonds"), 5);
  EXPECT_EQ(engine->prefs().getInt("Coins"), 0);
  EXPECT_EQ(Pickup::temp1(), 0);
}

TEST_F(PickupsTest, APickupLeftBeyondEightyMetresGoesWithinThreeSecondsAndFreesItsPoint) {
  auto b = build({PickupType::WEAPON, PickupType::COIN}, {{20, 0, 0}, {-20, 0, 0}});
  runSeconds(5.1);
  ASSERT_EQ(pickups().size(), 2u);
  int weapons = b.spawner->currentWeaponPickups;
  std::map<PickupType, int> gone;
  Pickup::PickupOutOfCameraViewEvent().add([&](PickupType t, Pickup*) { ++gone[t]; });
  // A form change announces the player to the pickups already there.
  city::activePlayerEvent().raise(&b.player->transform());
  b.player->transform().setPosition(Vec3(-20.f, 0.f, 79.f));
  runSeconds(3.2);
  EXPECT_EQ(gone.size(), 1u) << "79 m from the second one, 88.5 m from the first";
  EXPECT_FALSE(b.points[0]->occupied);
  EXPECT_TRUE(b.points[1]->occupied);
  // Both points are free once both pickups are beyond 80 m.
  b.player->transform().setPosition(Vec3(0.f, 0.f, 120.f));
  runSeconds(3.1);
  EXPECT_TRUE(pickups().empty());
  EXPECT_FALSE(b.points[0]->occupied);
  EXPECT_FALSE(b.points[1]->occupied);
  int before = b.spawner->currentObjects;
  runSeconds(1.0);
  EXPECT_EQ(b.spawner->currentWeaponPickups, 0);
  // A weapon pickup also lowers the ordinary count.
  EXPECT_EQ(b.spawner->currentObjects, std::max(0, before - 2)) << weapons;
}

TEST_F(PickupsTest, ARampStaysFarAwayAndPaysCoinsOrGemsAtRandom) {
  auto b = build({PickupType::RAMP}, {{20, 0, 0}});
  runSeconds(5.1);
  ASSERT_EQ(pickups().size(), 1u);
  b.player->transform().setPosition(Vec3(0.f, 0.f, 300.f));
  runSeconds(10.0);
  ASSERT_EQ(pickups().size(), 1u) << "ramps are never removed by distance";
  std::map<PickupType, int> reported;
  Pickup::PickupTriggeredEvent().add([&](PickupType t, Pickup*) { ++reported[t]; });
  // 200 ramps in a row, each touched once.
  sp::TemplateRef ramp = scenes::models::pickupTemplate(PickupType::RAMP, kPickupLayer);
  for (int i = 0; i < 200; ++i)
    engine->instantiate(ramp, Vec3(-90.f + (i % 40) * 4.5f, 0.f, -60.f - (i / 40) * 6.f),
                        sp::math::identity());
  engine->frame();
  for (Pickup* p : pickups())
    if (p->transform().position().z < -50.f) touch(*b.player, *p);
  EXPECT_EQ(reported[PickupType::COIN] + reported[PickupType::DIAMOND], 200);
  EXPECT_GE(reported[PickupType::COIN], 70);
  EXPECT_GE(reported[PickupType::DIAMOND], 70);
  EXPECT_EQ(reported[PickupType::RAMP], 0);
  EXPECT_EQ(engine->prefs().getInt("Coins"), 0) << "a ramp changes no counter itself";
}

TEST_F(PickupsTest, RemovalHappensOncePerPickupAndAHandPlacedOneFreesNoPoint) {
  auto b = build({PickupType::COIN}, {{20, 0, 0}, {-20, 0, 0}});
  runSeconds(5.1);
  ASSERT_EQ(b.spawner->currentObjects, 2);
  Pickup* first = pickups().front();
  b.spawner->RemovePickup(PickupType::COIN, first);
  b.spawner->RemovePickup(PickupType::COIN, first);
  Pickup::PickupOutOfCameraViewEvent().raise(PickupType::COIN, first);
  EXPECT_EQ(b.spawner->removedCount(), 1);
  runSeconds(1.1);
  EXPECT_EQ(b.spawner->currentObjects, 1) << "three notices, one decrease";
  // Placed by hand, after the last player notice: it never learns the player.
  sp::Ref<sp::SceneObject> hand =
      &engine->instantiate(scenes::models::pickupTemplate(PickupType::COIN, kPickupLayer),
                           Vec3(0.f, 0.f, 60.f), sp::math::identity());
  Pickup& p = *hand->getComponent<Pickup>();
  EXPECT_EQ(p.player(), nullptr);
  b.player->transform().setPosition(Vec3(0.f, 0.f, -100.f));
  runSeconds(6.5);
  ASSERT_TRUE(hand);
  EXPECT_FALSE(hand->isPendingDestroy()) << "so it is never removed by distance";
  b.player->transform().setPosition(Vec3(0.f, 0.f, 60.f));
  runSeconds(0.3);
  EXPECT_FALSE(hand) << "a touch removes it";
  int occupied = 0;
  for (auto* pt : b.points) occupied += pt->occupied;
  EXPECT_EQ(occupied, 1) << "its removal freed no one else's point";
}

TEST_F(PickupsTest, PickupLookupByTypeAndTheBoxCastDiagnostic) {
  auto b = build({PickupType::COIN, PickupType::DIAMOND, PickupType::COIN}, {});
  EXPECT_EQ(b.spawner->GetPickupByType(PickupType::DIAMOND), b.spawner->pickups[1].source);
  EXPECT_EQ(b.spawner->GetPickupByType(PickupType::COIN), b.spawner->pickups[0].source);
  EXPECT_EQ(b.spawner->GetPickupByType(PickupType::HEALTH), nullptr);

  sp::SceneObject& caster = engine->createObject("Caster");
  caster.transform().setPosition(Vec3(50.f, 1.f, -50.f));
  caster.transform().setLocalScale(Vec3(0.5f));
  caster.addComponent<sp::BoxCollider>(Vec3(1.f), Vec3(0.f), true);
  caster.addComponent<PickupBoxCast>();
  sp::SceneObject& wall = engine->createObject("Billboard");
  wall.transform().setPosition(Vec3(50.f, 1.f, 150.f));
  wall.addComponent<sp::BoxCollider>(Vec3(4.f));
  runSeconds(0.1);
  EXPECT_TRUE(log->contains("Hit : Billboard"));
}

}  // namespace
