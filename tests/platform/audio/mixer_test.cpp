#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/procedural_clips.h"

namespace {

// A flat signal looks the same at any position and after resampling, so checks on gain do not
// depend on timing.
sp::ClipRef constant(float value, int samples, int rate = 22050) {
  return std::make_shared<sp::AudioClip>("dc", rate, std::vector<float>(samples, value));
}

float peak(const std::vector<float>& buf) {
  float m = 0.f;
  for (float v : buf) m = std::max(m, std::abs(v));
  return m;
}

TEST(Mixer, MixesPlayingSourcesWithTheirGains) {
  sp::Mixer m;
  auto a = m.addSource();
  auto b = m.addSource();
  m.update(a, [&](sp::SourceState& s) {
    s.clip = constant(0.5f, 22050);
    s.playing = true;
    s.volume = 0.5f;
  });
  m.update(b, [&](sp::SourceState& s) { s.oneShots.push_back({constant(0.2f, 22050), 0.5f, 0}); });
  m.setListenerVolume(0.8f);
  // The buffer holds two floats per frame, left then right, so out[10] and out[11] are the two
  // channels of frame 5.
  std::vector<float> out(2 * 64);
  m.mix(out.data(), 64, 44100);
  // (0.5 × 0.5 + 0.2 × 0.5) × 0.8 in both channels.
  EXPECT_NEAR(out[10], 0.28f, 1e-5);
  EXPECT_NEAR(out[11], 0.28f, 1e-5);

  // With b muted only a is left: 0.5 × 0.5 × 0.8 = 0.2.
  m.update(b, [](sp::SourceState& s) { s.mute = true; });
  m.mix(out.data(), 64, 44100);
  EXPECT_NEAR(out[10], 0.2f, 1e-5);

  m.setListenerPaused(true);
  m.mix(out.data(), 64, 44100);
  EXPECT_EQ(peak(out), 0.f);
}

TEST(Mixer, ResamplesAndEndsClipsAtTheirLength) {
  sp::Mixer m;
  auto a = m.addSource();
  // 0.1 s of clip at 22050 Hz lasts 4410 frames at 44100 Hz.
  m.update(a, [&](sp::SourceState& s) {
    s.clip = constant(0.5f, 2205);
    s.playing = true;
  });
  std::vector<float> out(2 * 4400);
  m.mix(out.data(), 4400, 44100);
  EXPECT_TRUE(m.snapshot(a).playing);
  // Ten of the 4410 frames remain. This block of 20 therefore holds ten frames of sound and ten of
  // silence, and index 39 is its very last value.
  m.mix(out.data(), 20, 44100);
  EXPECT_FALSE(m.snapshot(a).playing);
  EXPECT_GT(out[0], 0.f);   // the last samples of the clip
  EXPECT_EQ(out[39], 0.f);  // then silence
}

TEST(Mixer, ClampsTheSumAndHonoursDeviceClock) {
  sp::Mixer m;
  // Four sources at 0.9 add up to 3.6, which must be held at 1.
  for (int i = 0; i < 4; ++i) {
    auto id = m.addSource();
    m.update(id, [&](sp::SourceState& s) {
      s.clip = constant(0.9f, 1000);
      s.playing = true;
      s.loop = true;
    });
  }
  std::vector<float> out(2 * 32);
  m.mix(out.data(), 32, 22050);
  EXPECT_FLOAT_EQ(peak(out), 1.f);

  auto probe = m.addSource();
  m.update(probe, [&](sp::SourceState& s) {
    s.clip = constant(0.1f, 22050);
    s.playing = true;
  });
  m.setDeviceDriven(true);
  m.advance(0.5);  // the frame clock is ignored once a device drives playback
  EXPECT_EQ(m.snapshot(probe).position, 0.0);
  m.setDeviceDriven(false);
  // Back on the frame clock, 0.5 s at 22050 Hz moves the position by 11025 samples. Positions are
  // counted in clip samples, not seconds.
  m.advance(0.5);
  EXPECT_NEAR(m.snapshot(probe).position, 11025.0, 1e-6);
}

// The output thread mixes while the main thread starts and stops sources.
TEST(Mixer, MixIsSafeAgainstTheMainThread) {
  sp::Mixer m;
  auto clip = sp::clips::siren("siren");
  // Both values are shared between the threads, hence atomic. The flag has to be set before
  // join(), or the device loop would never end.
  std::atomic<bool> done{false};
  std::atomic<long> rendered{0};
  std::thread device([&] {
    std::vector<float> out(2 * 256);
    while (!done) {
      m.mix(out.data(), 256, 48000);
      rendered += 256;
    }
  });
  for (int i = 0; i < 600; ++i) {
    auto id = m.addSource();
    m.update(id, [&](sp::SourceState& s) {
      s.clip = clip;
      s.playing = true;
      s.oneShots.push_back({clip, 1.f, 0});
    });
    // Every third source goes while mixing may be under way: 200 of 600 are removed, leaving 400,
    // well above the limit checked below.
    if (i % 3 == 0) m.removeSource(id);
  }
  while (rendered < 2048) std::this_thread::yield();
  done = true;
  device.join();
  EXPECT_GT(m.sourceCount(), 300);
}

// The record of clips started keeps the latest starts in order and counts every one.
TEST(Mixer, RecordsClipStartsBoundedAndCounted) {
  sp::Mixer m;
  const std::size_t n = sp::Mixer::kRecordedStarts + 10;
  for (std::size_t i = 0; i < n; ++i)
    m.noteStart(
        {i % 2 ? "odd" : "even", "src", static_cast<double>(i), static_cast<std::int64_t>(i)});
  auto recent = m.recentStarts();
  ASSERT_EQ(recent.size(), sp::Mixer::kRecordedStarts);
  EXPECT_EQ(recent.front().frame, 10);
  EXPECT_EQ(recent.back().frame, static_cast<std::int64_t>(n - 1));
  EXPECT_EQ(m.startCount(), n);
  EXPECT_EQ(m.startsByClip().at("odd") + m.startsByClip().at("even"), n);
}

TEST(ProceduralClips, AreAudibleBoundedRepeatableAndLoopable) {
  struct Case {
    sp::ClipRef clip;
    double minSeconds, maxSeconds;
  };
  Case cases[] = {
      {sp::clips::click("click"), 0.02, 0.05},
      {sp::clips::siren("siren", 2.f), 1.9, 2.1},
      {sp::clips::engine("engine", 55.f, 1.f), 0.95, 1.05},
      {sp::clips::explosion("boom", 1.5f), 1.4, 1.6},
      {sp::clips::musicLoop("music", 0, 120.f, 4), 7.9, 8.1},
      {sp::clips::chime("chime", 660.f, 990.f), 0.35, 0.45},
      {sp::clips::jingle("fanfare", {3, 7, 10, 15}, 0.1f), 0.55, 0.65},
      {sp::clips::sweep("whoosh", 200.f, 1500.f, 0.5f), 0.45, 0.55},
      {sp::clips::sweep("tone sweep", 200.f, 800.f, 0.5f, 0.f), 0.45, 0.55},
      // Four vowels (0.11 s each), six consonants (0.05 s), two spaces (0.08 s), 0.1 s after.
      {sp::clips::voice("voice", "select a car", 130.f), 0.99, 1.01},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip->name());
    EXPECT_GE(c.clip->length(), c.minSeconds);
    EXPECT_LE(c.clip->length(), c.maxSeconds);
    float p = peak(c.clip->samples());
    EXPECT_GT(p, 0.05f);
    EXPECT_LE(p, 1.f);
  }
  EXPECT_EQ(sp::clips::explosion("a", 1.f, 3)->samples(),
            sp::clips::explosion("b", 1.f, 3)->samples());
  // Different lines are different sounds, not one buzz.
  EXPECT_NE(sp::clips::voice("v1", "welcome", 130.f)->samples(),
            sp::clips::voice("v2", "robot selected", 130.f)->samples());
  // A looping engine holds whole throb cycles (four periods each), so it joins cleanly.
  auto e = sp::clips::engine("engine", 55.f, 1.f);
  double cycles = e->length() * 55.0 / 4.0;
  EXPECT_NEAR(cycles, std::round(cycles), 0.01);
}

}  // namespace
