// The car's aids and effects on the real car controller and physics, and the light bar, the
// scripted light and the orbit camera, stepped in the engine loop.
#include <gtest/gtest.h>

#include "forms/camera_orbit.h"
#include "forms/car/custom_car_controller.h"
#include "forms/car/enable_jet_particles_if_nos_on.h"
#include "forms/car/lighting.h"
#include "forms/car/police_lights.h"
#include "forms/car/steer_helper_custom.h"
#include "forms/car/update_camera_distance_during_boost.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/procedural_clips.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/packages/car_controller.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace {

using sp::Vec3;

void addGround(sp::Scene& s) {
  sp::SceneObject& g = s.createObject("Ground");
  const float e = 100.f;
  g.addComponent<sp::MeshCollider>(
      std::vector<Vec3>{{-e, 0, -e}, {-e, 0, e}, {e, 0, e}, {e, 0, -e}},
      std::vector<int>{0, 1, 2, 0, 2, 3});
}

class CarAidsTest : public sptest::EngineTest {};

TEST_F(CarAidsTest, BoostInputSwitchesJetsNosSoundAndCameraDistance) {
  struct Row {
    float boost;
    bool jets, nos;
    float distance;
  };
  const Row rows[] = {
      {0.5f, true, false, 7.f}, {1.5f, false, true, 7.f}, {2.5f, false, true, 6.5f}};
  for (const Row& row : rows) {
    makeEngine();
    sp::CarController* car = nullptr;
    EnableJetParticlesIfNosOn* jets = nullptr;
    sp::CarCamera* cam = nullptr;
    std::vector<sp::SceneObject*> jetObjs, nosObjs;
    sp::AudioSource* sound = nullptr;
    loadTestScene([&](sp::Scene& s) {
      addGround(s);
      sp::SceneObject& c = s.createObject("PoliceCar");
      c.transform().setPosition(Vec3(0.f, 0.9f, 0.f));
      car = &sp::addCar(c);
      car->externalBoost = true;
      sp::SceneObject& fx = c.createChild("Jets");
      jets = &fx.addComponent<EnableJetParticlesIfNosOn>();
      for (int i = 0; i < 2; ++i) {
        jetObjs.push_back(&fx.createChild("Jet"));
        nosObjs.push_back(&fx.createChild("Nos"));
        jets->jetparticles.emplace_back(jetObjs.back());
        jets->nosParticleSystem.emplace_back(nosObjs.back());
      }
      sound = &fx.addComponent<sp::AudioSource>();
      sound->setClip(sp::clips::engine("Jet"));
      sound->setLoop(true);
      sound->setEnabled(false);
      jets->jetSound = sound;
      sp::SceneObject& camObj = s.createObject("CarCamera");
      cam = &camObj.addComponent<sp::CarCamera>();
      cam->setPlayerCar(car);
      camObj.addComponent<UpdateCameraDistanceDuringBoost>();
    });
    for (int f = 0; f < 120; ++f) {
      car->boostInput = row.boost;
      engine->runFrames(1);
    }
    EXPECT_EQ(car->boostInput, row.boost) << "the game owns the boost input";
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(jetObjs[i]->activeSelf(), row.jets) << "boost " << row.boost;
      EXPECT_EQ(nosObjs[i]->activeSelf(), row.nos) << "boost " << row.boost;
    }
    EXPECT_EQ(sound->enabled(), row.nos) << "boost " << row.boost;
    EXPECT_EQ(sound->isPlaying(), row.nos) << "boost " << row.boost;
    EXPECT_NEAR(cam->thirdPersonDistance, row.distance, 0.01f) << "boost " << row.boost;
  }
}

TEST_F(CarAidsTest, JetsSwitchOnlyAsManyPairsAsBothListsHold) {
  makeEngine();
  sp::CarController* car = nullptr;
  std::vector<sp::SceneObject*> jetObjs;
  sp::SceneObject* nos = nullptr;
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& c = s.createObject("PoliceCar");
    car = &sp::addCar(c);
    car->externalBoost = true;
    auto& jets = c.addComponent<EnableJetParticlesIfNosOn>();
    for (int i = 0; i < 3; ++i) {
      jetObjs.push_back(&c.createChild("Jet"));
      jets.jetparticles.emplace_back(jetObjs.back());
    }
    nos = &c.createChild("Nos");
    jets.nosParticleSystem.emplace_back(nos);
  });
  car->boostInput = 2.5f;
  engine->runFrames(3);
  EXPECT_TRUE(nos->activeSelf());
  EXPECT_FALSE(jetObjs[0]->activeSelf());
  EXPECT_TRUE(jetObjs[1]->activeSelf()) << "beyond the NOS list the jets are left alone";
  EXPECT_TRUE(log->contains("1 NOS effects for 3 jets"));
}

TEST_F(CarAidsTest, BoostCameraFollowsThePlayersCarNeverAnAiCar) {
  makeEngine();
  sp::CarController* ai = nullptr;
  sp::CarCamera* cam = nullptr;
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& a = s.createObject("TrafficCar");
    a.transform().setPosition(Vec3(10.f, 0.9f, 0.f));
    ai = &sp::addCar(a);
    ai->playerControlled = false;
    sp::SceneObject& p = s.createObject("PoliceCar");
    sp::addCar(p);
    sp::SceneObject& camObj = s.createObject("CarCamera");
    cam = &camObj.addComponent<sp::CarCamera>();  // no player car handed over
    camObj.addComponent<UpdateCameraDistanceDuringBoost>();
  });
  for (int f = 0; f < 60; ++f) {
    ai->boostInput = 2.5f;
    engine->runFrames(1);
  }
  EXPECT_NEAR(cam->thirdPersonDistance, 7.f, 1e-4f);
}

TEST_F(CarAidsTest, RotationFreezesInTheAirAndAfterFiveSecondsStaysFrozenUntilGround) {
  makeEngine();
  sp::Rigidbody* body = nullptr;
  SteerHelperCustom* helper = nullptr;
  loadTestScene([&](sp::Scene& s) {
    addGround(s);
    sp::SceneObject& c = s.createObject("PoliceCar");
    c.transform().setPosition(Vec3(0.f, 40.f, 0.f));
    sp::addCar(c);
    helper = &c.addComponent<SteerHelperCustom>();
    body = c.getComponent<sp::Rigidbody>();
    body->setUseGravity(false);  // hangs in the air as long as the test wants
  });
  engine->runFrames(2);
  body->setAngularVelocity(Vec3(0.f, 0.f, 2.f));
  sp::Quat start = body->rotation();
  int groundedFrames = 0;
  for (int f = 0; f < 7 * 60; ++f) {
    engine->runFrames(1);
    EXPECT_TRUE(body->freezeRotation()) << "frame " << f;
    if (helper->GetGrounded()) ++groundedFrames;
  }
  EXPECT_NEAR(std::abs(glm::dot(body->rotation(), start)), 1.f, 1e-4f) << "attitude kept";
  // The give-up after 5 s reports ground for a moment only, and starts no second count.
  EXPECT_LE(groundedFrames, 1);
  EXPECT_TRUE(helper->groundCheckRemembered());
  engine->runGameSeconds(3.0);
  EXPECT_TRUE(body->freezeRotation());

  // Back within the ray's reach of the ground: free again, and the count is forgotten.
  body->setPosition(Vec3(0.f, 5.f, 0.f));
  engine->runFrames(3);
  EXPECT_FALSE(body->freezeRotation());
  EXPECT_TRUE(helper->GetGrounded());
  EXPECT_FALSE(helper->groundCheckRemembered());
}

TEST_F(CarAidsTest, FallingCarKeepsItsAttitudeUntilTheGroundIsNear) {
  makeEngine();
  sp::Rigidbody* body = nullptr;
  loadTestScene([&](sp::Scene& s) {
    addGround(s);
    sp::SceneObject& c = s.createObject("PoliceCar");
    c.transform().setPosition(Vec3(0.f, 14.f, 0.f));
    sp::addCar(c);
    c.addComponent<SteerHelperCustom>();
    body = c.getComponent<sp::Rigidbody>();
  });
  engine->runFrames(2);
  EXPECT_TRUE(body->freezeRotation());
  engine->runGameSeconds(3.0);  // dropped 14 m, landed
  EXPECT_FALSE(body->freezeRotation());
  EXPECT_LT(body->position().y, 2.f);
}

TEST_F(CarAidsTest, BodyLeansWithSteeringWithinMaxYRotation) {
  makeEngine();
  sp::CarController* car = nullptr;
  sp::SceneObject* bodyModel = nullptr;
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& c = s.createObject("PoliceCar");
    car = &sp::addCar(c);
    car->playerControlled = false;
    bodyModel = &c.createChild("CarBody");
    bodyModel->transform().setLocalPosition(Vec3(0.f, 0.2f, 0.f));
    bodyModel->addComponent<CustomCarController>();
  });
  engine->runFrames(1);
  for (float steer : {1.f, -1.f, 0.5f, 0.f}) {
    for (int f = 0; f < 30; ++f) {
      car->steerInput = steer;
      engine->runFrames(1);
    }
    sp::Quat q = bodyModel->transform().localRotation();
    float angle = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(q.w))));
    EXPECT_NEAR(angle, 5.f * std::abs(steer), 0.01f) << "steer " << steer << ": a lean, not a spin";
  }
}

class PoliceLightsTest : public sptest::EngineTest {
 protected:
  PoliceLights* bar = nullptr;
  sp::Light* red = nullptr;
  sp::Light* blue = nullptr;
  sp::SceneObject* flasher = nullptr;
  sp::AudioSource* siren = nullptr;
  void build(bool withClips) {
    sp::EngineConfig cfg;
    cfg.frameDt = 0.05f;  // one step of the pattern per frame at 20 steps a second
    makeEngine(cfg);
    loadTestScene([&](sp::Scene& s) {
      sp::SceneObject& o = s.createObject("LightBar");
      siren = &o.addComponent<sp::AudioSource>();
      bar = &o.addComponent<PoliceLights>();
      bar->policeAudioSource = siren;
      if (withClips)
        bar->policeAudioClips = {sp::clips::siren("SirenA"), sp::clips::siren("SirenB")};
      red = &o.createChild("Red").addComponent<sp::Light>();
      blue = &o.createChild("Blue").addComponent<sp::Light>();
      flasher = &o.createChild("Flasher");
      bar->RedLights.emplace_back(red);
      bar->BlueLights.emplace_back(blue);
      bar->lights.emplace_back(flasher);
    });
  }
};

TEST_F(PoliceLightsTest, RedAndBlueFollowTheTwelveStepPattern) {
  build(true);
  std::vector<int> seen;
  for (int f = 0; f < 24; ++f) {
    engine->runFrames(1);
    int n = bar->lightNum();
    seen.push_back(n);
    bool wantRed = n == 1 || n == 3;
    bool wantBlue = n == 5 || n == 7;
    EXPECT_EQ(red->enabled(), wantRed) << "step " << n;
    EXPECT_EQ(blue->enabled(), wantBlue) << "step " << n;
  }
  // Twelve steps of 0.05 s: a cycle of 0.6 s.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(seen[i + 12], seen[i]);
  EXPECT_EQ(seen[0] % 12 + 1, seen[1]);
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_FALSE(siren->mute());
}

TEST_F(PoliceLightsTest, FlashersBlinkEveryFifthOfASecond) {
  build(true);
  engine->runFrames(1);
  bool first = flasher->activeSelf();
  engine->runGameSeconds(0.2);
  EXPECT_NE(flasher->activeSelf(), first);
  engine->runGameSeconds(0.2);
  EXPECT_EQ(flasher->activeSelf(), first);
}

TEST_F(PoliceLightsTest, AnInactiveBarIsDarkAndMuted) {
  for (bool clips : {true, false}) {
    build(clips);
    engine->runFrames(3);
    bar->activeLight = false;
    engine->runFrames(12);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(blue->enabled());
    EXPECT_TRUE(siren->mute()) << "clips " << clips;
  }
}

class LightingTest : public sptest::EngineTest {
 protected:
  sp::Light* light = nullptr;
  Lighting* lighting = nullptr;
  void build(const std::function<void(Lighting&)>& tune) {
    makeEngine();
    loadTestScene([&](sp::Scene& s) {
      sp::SceneObject& o = s.createObject("Flash");
      light = &o.addComponent<sp::Light>();
      light->intensity = 1.f;
      lighting = &o.addComponent<Lighting>();
      tune(*lighting);
    });
  }
};

TEST_F(LightingTest, FourTimedRoutines) {
  // Flash: off at start, on again after flashTimer.
  build([](Lighting& l) {
    l.flashFlg = true;
    l.lighting = 0.f;
  });
  engine->runFrames(2);
  EXPECT_FALSE(light->enabled());
  engine->runGameSeconds(0.35);
  EXPECT_TRUE(light->enabled());

  // Reverse: after revOnTime the fade turns into a rise.
  build([](Lighting& l) {
    l.revOnTime = 0.5f;
    l.lighting = 0.4f;
  });
  engine->runGameSeconds(0.45);
  EXPECT_FLOAT_EQ(lighting->lighting, 0.4f);
  EXPECT_LT(light->intensity, 1.f);
  engine->runGameSeconds(0.1);
  EXPECT_FLOAT_EQ(lighting->lighting, -0.4f);

  // Keep on: after keepOnTime the light holds for keepTime, then fades again.
  build([](Lighting& l) {
    l.keepOnTime = 0.5f;
    l.keepTime = 1.f;
    l.lighting = 0.1f;
  });
  engine->runGameSeconds(0.55);
  EXPECT_TRUE(lighting->lightKeepFlg());
  float held = light->intensity;
  engine->runGameSeconds(0.5);
  EXPECT_FLOAT_EQ(light->intensity, held);
  engine->runGameSeconds(0.6);
  EXPECT_FALSE(lighting->lightKeepFlg());
  EXPECT_LT(light->intensity, held);

  // Flashing off: the pulse stops and the light takes the given intensity and fade.
  build([](Lighting& l) {
    l.flashingFlg = true;
    l.flashingOff = 1.f;
    l.flashingOffPower = 2.f;
    l.flashingOffIntensity = 0.8f;
  });
  engine->runGameSeconds(1.05);
  EXPECT_FALSE(lighting->flashingFlg);
  EXPECT_FLOAT_EQ(lighting->lighting, 2.f);
  EXPECT_LE(light->intensity, 0.8f);
}

TEST_F(LightingTest, PulsesBetweenItsBoundsWhileFlashing) {
  build([](Lighting& l) {
    l.flashingFlg = true;
    l.lighting = 2.f;
    l.minLight = 0.2f;
    l.maxLight = 1.5f;
  });
  float lo = 10.f, hi = -10.f;
  for (int f = 0; f < 240; ++f) {
    engine->runFrames(1);
    lo = std::min(lo, light->intensity);
    hi = std::max(hi, light->intensity);
  }
  EXPECT_NEAR(hi, 1.5f, 0.05f);
  EXPECT_NEAR(lo, 0.2f, 0.05f);
}

TEST_F(CarAidsTest, OrbitCameraKeepsItsPitchAndDistanceInBounds) {
  makeEngine();
  CameraOrbit* orbit = nullptr;
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& t = s.createObject("Turntable");
    t.transform().setPosition(Vec3(1.f, 0.f, 2.f));
    sp::SceneObject& c = s.createObject("OrbitCamera");
    // Tilted 10 degrees up: read back as 350.
    c.transform().setEulerAngles(Vec3(-10.f, 0.f, 0.f));
    orbit = &c.addComponent<CameraOrbit>();
    orbit->target = &t.transform();
  });
  sp::Input& in = sp::Input::of(*engine);
  engine->runFrames(1);
  EXPECT_NEAR(orbit->rotationXAxis(), 350.f, 1e-3f);
  in.pointerDownAt(sp::Vec2(10.f, 10.f), 1);
  in.addMouseDelta(0.f, 0.f);
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(orbit->rotationXAxis(), 90.f) << "a read-back angle above 90 snaps to 90";
  for (float dy : {-300.f, 40.f, 500.f}) {
    in.addMouseDelta(3.f, dy);
    engine->runFrames(1);
    EXPECT_GE(orbit->rotationXAxis(), -90.f);
    EXPECT_LE(orbit->rotationXAxis(), 90.f);
  }
  for (float wheel : {5.f, -10.f}) {
    in.addScroll(wheel);
    engine->runFrames(1);
    EXPECT_FLOAT_EQ(orbit->distance, wheel > 0 ? 2.f : 10.f);
  }
  // It orbits the point the target stood on, at its distance.
  EXPECT_NEAR(glm::length(orbit->transform().position() - Vec3(1.f, 0.f, 2.f)), 10.f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(-400.f, -90.f, 90.f), -40.f);
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(370.f, -90.f, 90.f), 10.f);
}

}  // namespace
