#include <gtest/gtest.h>

#include "combat/weapons/custom_bullet_script.h"
#include "weapons_fixture.h"

namespace {

using sp::Vec3;

class EnemyBulletTest : public sptest::EngineTest {};

TEST_F(EnemyBulletTest, HomesInAndIsGoneOnArrivalOrAfterItsLifeTime) {
  struct Case {
    float distance;
    float speed;
    bool arrives;  // within 1.5 units before 0.8 s
  };
  for (Case c : {Case{10.f, 60.f, true}, Case{40.f, 20.f, false}}) {
    SCOPED_TRACE(c.distance);
    loadTestScene([c](sp::Scene& s) {
      sp::SceneObject& player = s.createObject("Player");
      player.setTag("Player");
      player.transform().setPosition(Vec3(c.distance, 2.f, 0.f));
      sp::SceneObject& shot = s.createObject("EnemyShot");
      auto& b = shot.addComponent<CustomBulletScript>();
      b.damage = 7;
      b.speed = c.speed;
      b.target = &player.transform();
    });
    sp::Ref<sp::SceneObject> shot(engine->findObject("EnemyShot"));
    sp::Transform& player = engine->findObject("Player")->transform();
    double start = engine->time().time();
    engine->frame();
    EXPECT_EQ(shot->getComponent<CustomBulletScript>()->damageReciever.damage, 7);
    EXPECT_EQ(shot->getComponent<CustomBulletScript>()->damageReciever.sender.get(),
              &shot->transform());
    float last = sp::math::distance(shot->transform().position(), player.position());
    double gone = -1.0;
    for (int i = 0; i < 120 && gone < 0.0; ++i) {
      engine->frame();
      if (!shot) {
        gone = engine->time().time() - start;
        break;
      }
      float d = sp::math::distance(shot->transform().position(), player.position());
      EXPECT_LT(d, last) << "it closes in every frame";
      last = d;
    }
    ASSERT_GT(gone, 0.0);
    if (c.arrives) {
      EXPECT_LT(gone, 0.8) << "gone on arrival";
      EXPECT_LT(last, 1.5f + c.speed / 60.f + 0.01f);
    } else {
      EXPECT_NEAR(gone, 0.8, 0.05) << "gone at the end of its life";
      EXPECT_GT(last, 1.5f);
    }
  }
}

}  // namespace
