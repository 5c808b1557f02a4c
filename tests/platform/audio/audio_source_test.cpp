#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/procedural_clips.h"
#include "test_support.h"

namespace {

class AudioSourceTest : public sptest::EngineTest {
 protected:
  sp::AudioSource& makeSource(const char* name = "Speaker") {
    loadTestScene();
    return engine->createObject(name).addComponent<sp::AudioSource>();
  }
  // One second of clip at 22050 Hz, so times read easily.
  sp::ClipRef tone(const char* name, double seconds = 1.0) {
    return std::make_shared<sp::AudioClip>(
        name, 22050, std::vector<float>(static_cast<std::size_t>(22050 * seconds), 0.5f));
  }
};

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipWraps) {
  auto& src = makeSource();
  src.setClip(tone("once", 0.5));
  src.play();
  engine->runFrames(20);  // 1/3 s
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 20.0 / 60.0, 1e-3);
  engine->runFrames(15);  // past 0.5 s
  EXPECT_FALSE(src.isPlaying());

  src.setLoop(true);
  src.play();
  engine->runFrames(45);  // 0.75 s: wrapped once
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.25, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsAndPauseResumeKeepsThePlace) {
  auto& src = makeSource();
  src.setClip(tone("bg", 2.0));
  src.setLoop(true);
  src.play();
  engine->runFrames(30);
  src.play();  // restart
  EXPECT_NEAR(src.time(), 0.0, 1e-9);
  EXPECT_EQ(src.playCount(), 2u);

  engine->runFrames(30);
  src.pause();
  engine->runFrames(60);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());
  EXPECT_NEAR(src.time(), 0.5, 1e-3);
  src.play();  // resumes, does not restart
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.5, 1e-3);
  EXPECT_EQ(src.playCount(), 2u);
  src.pause();
  src.unPause();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(src.clip()->name(), "bg");
}

TEST_F(AudioSourceTest, OneShotsOverlapExpireAndStopCutsThem) {
  auto& src = makeSource();
  auto click = sp::clips::click("click");
  src.playOneShot(click);
  src.playOneShot(click, 0.5f);
  EXPECT_EQ(src.oneShotsRinging(), 2);
  EXPECT_TRUE(src.isPlaying());
  engine->runFrames(5);  // a click lasts 35 ms
  EXPECT_EQ(src.oneShotsRinging(), 0);
  EXPECT_FALSE(src.isPlaying());

  auto boom = sp::clips::explosion("boom");
  src.playOneShot(boom);
  engine->runFrames(2);
  ASSERT_EQ(src.ringingOneShots(), std::vector<std::string>{"boom"});
  src.stop();
  EXPECT_EQ(src.oneShotsRinging(), 0);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.oneShotCount(), 3u);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStops) {
  auto& src = makeSource();
  src.setClip(tone("bg"));
  src.setLoop(true);
  src.play();
  src.playOneShot(tone("shot"));
  src.setEnabled(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.oneShotsRinging(), 0);
  src.play();
  src.playOneShot(tone("shot"));
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "Can not play a disabled audio source"));

  src.object().setActive(true);
  src.setEnabled(true);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  src.object().setActive(false);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndListenerPauseHoldsEverything) {
  auto& src = makeSource();
  src.setClip(tone("bg", 4.0));
  src.setPitch(2.f);
  src.play();
  engine->runFrames(30);
  EXPECT_NEAR(src.time(), 1.0, 1e-3);

  sp::AudioListener::setPause(true);
  engine->runFrames(30);
  EXPECT_NEAR(src.time(), 1.0, 1e-3);
  sp::AudioListener::setPause(false);
  engine->runFrames(30);
  EXPECT_NEAR(src.time(), 2.0, 1e-3);

  // Playback follows real frames, not the game's time scale.
  engine->time().setTimeScale(0.00001f);
  engine->runFrames(15);
  EXPECT_NEAR(src.time(), 2.5, 1e-3);
  engine->time().setTimeScale(1.f);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndPerEngine) {
  sp::AudioListener::setVolume(3.f);
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 1.f);
  sp::AudioListener::setVolume(0.25f);
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 0.25f);
  makeEngine();
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 1.f);
}

}  // namespace
