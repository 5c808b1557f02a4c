#include <gtest/gtest.h>
#include <set>

#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "platform/audio/procedural_clips.h"
#include "test_support.h"

namespace {

class SoundManagersTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene([this](sp::Scene& s) {
      auto& o = s.createObject("SoundManager");
      auto src = [&](const char* n) { return &o.createChild(n).addComponent<sp::AudioSource>(); };
      sm = &o.addComponent<SoundManager>();
      sm->bgAmbientCity = src("bgAmbientCity");
      sm->bgMission = src("bgMission");
      sm->effects = src("effects");
      sm->pickupTriggerSound = src("pickup");
      sm->enemyDeathSource = src("enemyDeath");
      sm->levelCompleteSource = src("levelComplete");
      sm->citybg = sp::clips::musicLoop("citybg");
      sm->mmSound = sp::clips::musicLoop("mmSound", 3);
      sm->buttonSound = sp::clips::click("buttonSound");
      sm->maleDeathSounds = {sp::clips::chime("m0", 300, 200), sp::clips::chime("m1", 280, 180)};
      sm->pickupTriggerSound->setClip(sp::clips::chime("coin", 900, 1300));

      auto& g = s.createObject("GlobalSoundManager");
      gsm = &g.addComponent<GlobalSoundManager>();
      gsm->audioSource = &g.createChild("bg").addComponent<sp::AudioSource>();
      gsm->effectAudioSource = &g.createChild("fx").addComponent<sp::AudioSource>();
      gsm->bgSound = sp::clips::musicLoop("garage", 5);
      gsm->welcome = sp::clips::chime("welcome", 500, 700);
    });
    engine->frame();  // start hooks
  }
  SoundManager* sm = nullptr;
  GlobalSoundManager* gsm = nullptr;
};

TEST_F(SoundManagersTest, StartLoopsTheBackgroundsAndGarageMusicStarts) {
  EXPECT_TRUE(sm->bgAmbientCity->loop());
  EXPECT_TRUE(sm->bgMission->loop());
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_EQ(GlobalSoundManager::Instance(), gsm);
  EXPECT_TRUE(gsm->audioSource->isPlaying());
  EXPECT_EQ(gsm->audioSource->clip()->name(), "garage");
  gsm->stopBGSound();
  EXPECT_FALSE(gsm->audioSource->isPlaying());
  gsm->playThisEffect(gsm->welcome);
  EXPECT_EQ(gsm->effectAudioSource->ringingOneShots(), std::vector<std::string>{"welcome"});
}

TEST_F(SoundManagersTest, MusicAndRadioShareTheCitySourceAtTheirVolumes) {
  sm->PlayGPBGM();
  EXPECT_FLOAT_EQ(sm->bgAmbientCity->volume(), 0.3f);
  EXPECT_EQ(sm->bgAmbientCity->clip()->name(), "citybg");
  engine->runFrames(30);

  // Two quick station switches: each restarts its clip at radio volume with a click.
  auto station1 = sp::clips::musicLoop("station1", 2);
  auto station2 = sp::clips::musicLoop("station2", 7);
  sm->PlayCarMusic(station1);
  engine->runFrames(1);
  sm->PlayCarMusic(station2);
  EXPECT_EQ(sm->bgAmbientCity->clip()->name(), "station2");
  EXPECT_NEAR(sm->bgAmbientCity->time(), 0.0, 1e-9);
  EXPECT_FLOAT_EQ(sm->bgAmbientCity->volume(), 0.8f);
  EXPECT_EQ(sm->effects->oneShotCount(), 2u);
  EXPECT_EQ(sm->effects->ringingOneShots(),
            (std::vector<std::string>{"buttonSound", "buttonSound"}));

  // Back to the city background, from its start, at music volume.
  sm->PlayGPBGM();
  EXPECT_EQ(sm->bgAmbientCity->clip()->name(), "citybg");
  EXPECT_FLOAT_EQ(sm->bgAmbientCity->volume(), 0.3f);
  EXPECT_NEAR(sm->bgAmbientCity->time(), 0.0, 1e-9);
}

TEST_F(SoundManagersTest, PauseAllAndResumeAllKeepTheClipsAndTheirPlace) {
  sm->CityBgSound(sm->mmSound, false);
  sm->MisssionBgSound(sp::clips::siren("missionBg"));
  engine->runFrames(30);
  sm->PauseAll();
  engine->runFrames(60);
  EXPECT_FALSE(sm->bgAmbientCity->isPlaying());
  EXPECT_FALSE(sm->bgMission->isPlaying());
  sm->ResumeAll();
  EXPECT_TRUE(sm->bgAmbientCity->isPlaying());
  EXPECT_TRUE(sm->bgMission->isPlaying());
  EXPECT_EQ(sm->bgAmbientCity->clip()->name(), "mmSound");
  EXPECT_EQ(sm->bgMission->clip()->name(), "missionBg");
  EXPECT_NEAR(sm->bgAmbientCity->time(), 0.5, 1e-3);
}

TEST_F(SoundManagersTest, MissionBackgroundIgnoresAMissingClip) {
  sm->MisssionBgSound(sp::clips::siren("first"));
  engine->runFrames(10);
  sm->MisssionBgSound(nullptr);
  EXPECT_EQ(sm->bgMission->clip()->name(), "first");
  EXPECT_TRUE(sm->bgMission->isPlaying());
  EXPECT_GT(sm->bgMission->time(), 0.1);
  sm->MisssionBgSound(sp::clips::siren("second"));
  EXPECT_EQ(sm->bgMission->clip()->name(), "second");
  EXPECT_NEAR(sm->bgMission->time(), 0.0, 1e-9);
}

TEST_F(SoundManagersTest, StopObjectiveSoundCutsARingingOneShot) {
  sm->EffectsSounds(sm->buttonSound);
  sm->EffectsSounds(sp::clips::explosion("boom"));
  EXPECT_EQ(sm->effects->oneShotsRinging(), 2);
  sm->StopObjectiveSound();
  EXPECT_EQ(sm->effects->oneShotsRinging(), 0);
  EXPECT_FALSE(sm->effects->isPlaying());
}

TEST_F(SoundManagersTest, DeathCriesPickFromTheirArrayAndAnEmptyArrayIsSilent) {
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    sm->playMaleDeathSound();
    heard.insert(sm->effects->ringingOneShots().back());
    sm->StopObjectiveSound();
  }
  EXPECT_EQ(heard, (std::set<std::string>{"m0", "m1"}));
  sm->playFemaleDeathSound();
  EXPECT_EQ(sm->effects->oneShotsRinging(), 0);
}

TEST_F(SoundManagersTest, DedicatedSourcesPlayTheirOwnClips) {
  sm->PlayPickupTrigger();
  EXPECT_TRUE(sm->pickupTriggerSound->isPlaying());
  EXPECT_EQ(sm->pickupTriggerSound->playCount(), 1u);
  // No clip set on the enemy-death source: it counts the request and stays silent.
  sm->PlayEnemyDeath();
  EXPECT_EQ(sm->enemyDeathSource->playCount(), 1u);
  EXPECT_FALSE(sm->enemyDeathSource->isPlaying());
}

}  // namespace
