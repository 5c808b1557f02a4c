#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/procedural_clips.h"
#include "test_support.h"

namespace {

class AudioSourceTest : public sptest::EngineTest {
 protected:
  // Loads a fresh test scene first. The returned reference belongs to the new object and lasts
  // only as long as it does.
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

// Every play from the start and every one-shot is recorded with its clip, source and game
// time; resuming a pause and playing nothing are not starts.
TEST_F(AudioSourceTest, StartsAreRecordedWithClipSourceAndGameTime) {
  auto& src = makeSource("Horn");
  auto& mixer = sp::AudioSystem::of(*engine).mixer();
  src.setClip(tone("honk"));
  engine->time().setTimeScale(0.5f);
  engine->runFrames(10);
  src.play();
  src.pause();
  src.play();  // resumes: no new start
  src.playOneShot(tone("beep", 0.1));
  src.playOneShot(nullptr);
  auto starts = mixer.recentStarts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].clip, "honk");
  EXPECT_EQ(starts[0].source, "Horn");
  EXPECT_NEAR(starts[0].time, engine->time().time(), 1e-9);
  EXPECT_LT(starts[0].time, engine->time().unscaledTime());
  EXPECT_EQ(starts[1].clip, "beep");
  EXPECT_EQ(mixer.startsByClip().at("honk"), 1u);
  sp::AudioSource& empty = engine->createObject("Silent").addComponent<sp::AudioSource>();
  empty.play();
  EXPECT_EQ(mixer.startCount(), 2u);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipWraps) {
  auto& src = makeSource();
  src.setClip(tone("once", 0.5));
  src.play();
  engine->runFrames(20);  // 1/3 s
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 20.0 / 60.0, 1e-3);
  // 35 frames in all make about 0.58 s, past the end of the 0.5 s clip.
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
  // On a source that is already playing, play() starts over and counts as a new play. After
  // pause() the same call only continues, so the count stays at 2 further down.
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
  // Five frames are about 83 ms, more than twice the length of a click, so both one-shots have
  // ended by themselves.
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
  // This counts one-shots started, not those still ringing: two clicks and one boom. Neither
  // expiry nor stop() lowers it.
  EXPECT_EQ(src.oneShotCount(), 3u);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStops) {
  auto& src = makeSource();
  src.setClip(tone("bg"));
  src.setLoop(true);
  src.play();
  src.playOneShot(tone("shot"));
  // Disabling ends the looping clip and the one-shot together. While disabled, play() is refused
  // with a warning instead of being kept for later.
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
  // Deactivating the object silences the source even though the component itself stays enabled.
  src.object().setActive(false);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndListenerPauseHoldsEverything) {
  auto& src = makeSource();
  src.setClip(tone("bg", 4.0));
  src.setPitch(2.f);
  src.play();
  // Half a second of frames at pitch 2 moves the clip by one second.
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
  // 15 frames are 0.25 s, doubled by the pitch to 0.5 s, despite the almost stopped game clock.
  engine->runFrames(15);
  EXPECT_NEAR(src.time(), 2.5, 1e-3);
  engine->time().setTimeScale(1.f);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndPerEngine) {
  sp::AudioListener::setVolume(3.f);
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 1.f);
  sp::AudioListener::setVolume(0.25f);
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 0.25f);
  // A new engine brings its own listener volume, so the 0.25 set before must not carry over.
  makeEngine();
  EXPECT_FLOAT_EQ(sp::AudioListener::volume(), 1.f);
}

// Clips made from a recipe cost nothing until their samples are wanted: never in a run with
// no device, once (on the playing thread) when a device renders them.
TEST_F(AudioSourceTest, RecipeClipsAreMadeOnlyWhenADeviceWillRenderThem) {
  auto& src = makeSource();
  auto made = std::make_shared<int>(0);
  // The clip is given its sample count up front: 11025 at 22050 Hz is 0.5 s. Length and position
  // can therefore be known without running the recipe, whose runs are counted through the shared
  // integer.
  auto clip = std::make_shared<sp::AudioClip>("pad", 22050, 11025, [made] {
    ++*made;
    return std::vector<float>(11025, 0.25f);
  });
  EXPECT_EQ(clip->sampleCount(), 11025u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  src.setClip(clip);
  src.setLoop(true);
  src.play();
  src.playOneShot(clip);
  engine->runFrames(40);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 40.0 / 60.0 - 0.5, 1e-3) << "positions move as if heard";
  EXPECT_EQ(*made, 0) << "no device: nothing rendered, nothing made";

  auto& mixer = sp::AudioSystem::of(*engine).mixer();
  // Switching to a device makes the samples of the clip in use right here, before mix() is called.
  mixer.setDeviceDriven(true);
  EXPECT_EQ(*made, 1) << "made before the device's first callback asks";
  std::vector<float> out(2 * 256);
  mixer.mix(out.data(), 256, 22050);
  src.play();
  EXPECT_EQ(*made, 1);
  // Only the loop is heard. The one-shot ended after 0.5 s of the 0.67 s already played, otherwise
  // its level would be added to the 0.25.
  EXPECT_NEAR(out[0], 0.25f, 1e-4);
  mixer.setDeviceDriven(false);
}

TEST_F(AudioSourceTest, ProceduralClipsKnowTheirLengthBeforeTheirSamplesAreMade) {
  // The samples are read only after the length has been checked, and their number must agree with
  // the count promised earlier.
  auto music = sp::clips::musicLoop("lengthProbe", 3, 120.f, 2);
  EXPECT_NEAR(music->length(), 4.0, 1e-3);  // two bars of four beats at 120 per minute
  const auto& s = music->samples();
  EXPECT_EQ(s.size(), music->sampleCount());
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.1f);
  EXPECT_EQ(sp::clips::musicLoop("lengthProbe", 3, 120.f, 2), music) << "made once, kept";
}

}  // namespace
