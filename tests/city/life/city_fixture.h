#pragma once
// Small city scenes for the city-life tests: ground, a navigation mesh, the sound manager with
// its clips, a player stand-in tagged "Player" with a dynamic body.
#include <string>

#include "audio/sound_manager.h"
#include "city/city_links.h"
#include "platform/audio/procedural_clips.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace sptest {

class CityTest : public EngineTest {
 protected:
  // Ground of `size` metres, the sound manager, then the test's own objects.
  sp::Scene& loadCity(std::function<void(sp::Scene&)> build, float size = 200.f) {
    return loadTestScene([=, this](sp::Scene& s) {
      sp::SceneObject& g = s.createObject("Ground");
      float h = size * 0.5f;
      g.addComponent<sp::MeshCollider>(
          std::vector<sp::Vec3>{{-h, 0.f, -h}, {-h, 0.f, h}, {h, 0.f, h}, {h, 0.f, -h}},
          std::vector<int>{0, 1, 2, 0, 2, 3});
      sp::SceneObject& so = s.createObject("SoundManager");
      auto src = [&](const char* n) { return &so.createChild(n).addComponent<sp::AudioSource>(); };
      sounds = &so.addComponent<SoundManager>();
      sounds->bgAmbientCity = src("City");
      sounds->bgMission = src("Mission");
      sounds->effects = src("Effects");
      sounds->pickupTriggerSound = src("Pickup");
      sounds->pickupTriggerSound->setClip(sp::clips::chime("pickup", 900.f, 1400.f));
      sounds->enemyDeathSource = src("EnemyDeath");
      sounds->levelCompleteSource = src("Complete");
      sounds->civilianDeath = sp::clips::click("civilianDeath", 300.f);
      sounds->surrender = sp::clips::click("surrender", 600.f);
      if (build) build(s);
    });
  }

  // A stand-in for a player form: a dynamic capsule tagged "Player".
  sp::SceneObject& addPlayer(sp::Scene& s, const sp::Vec3& at, const char* name = "Player") {
    sp::SceneObject& p = s.createObject(name);
    p.setTag("Player");
    p.transform().setPosition(at);
    p.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, sp::Vec3(0.f, 0.9f, 0.f));
    auto& rb = sp::addRigidbody(p, 80.f);
    rb.setFreezeRotation(true);
    return p;
  }

  void buildNav() { ASSERT_TRUE(sp::Navigation::of(*engine).buildFromScene()); }
  sp::PhysicsWorld& world() { return sp::PhysicsWorld::of(*engine); }
  void runSeconds(double s) { engine->runGameSeconds(s); }

  SoundManager* sounds = nullptr;
};

}  // namespace sptest
