#include "app/frame_times.h"

#include <gtest/gtest.h>

namespace {

// A splash of many fast frames must not lift a slow level's figures.
TEST(FrameTimes, EachSceneHasItsOwnFigures) {
  app::FrameTimes t;
  for (int i = 0; i < 1400; ++i) t.add("Splash", {0.001, 0.004, 3, 2});
  // 100 level frames: 98 of 30 ms, one of 47 ms, one of 80 ms.
  for (int i = 0; i < 98; ++i) t.add("Gameplay", {0.002, 0.028, 4000, 49});
  t.add("Gameplay", {0.002, 0.045, 4000, 49});
  t.add("Gameplay", {0.010, 0.070, 3990, 48});
  auto r = t.report();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].scene, "Splash");
  EXPECT_EQ(r[0].frames, 1400);
  EXPECT_NEAR(r[0].medianMs, 5.0, 1e-3);
  EXPECT_NEAR(r[0].fps, 200.0, 0.1);
  const auto& g = r[1];
  EXPECT_EQ(g.scene, "Gameplay");
  EXPECT_EQ(g.frames, 100);
  EXPECT_NEAR(g.medianMs, 30.0, 1e-3);
  EXPECT_NEAR(g.p99Ms, 47.0, 1e-3);
  EXPECT_NEAR(g.worstMs, 80.0, 1e-3);
  EXPECT_NEAR(g.updateMedianMs, 2.0, 1e-3);
  EXPECT_NEAR(g.drawMedianMs, 28.0, 1e-3);
  EXPECT_NEAR(g.fps, 1000.0 * 100 / (98 * 30 + 47 + 80), 0.01);
  EXPECT_EQ(g.items, 3990);  // the last frame's
  EXPECT_EQ(t.frames(), 1500);
  EXPECT_NE(app::formatTiming(g).find("Gameplay: 100 frames"), std::string::npos);
}

// Going back to a scene adds to its figures rather than starting a second line.
TEST(FrameTimes, ASceneSeenAgainAddsToItsOwn) {
  app::FrameTimes t;
  t.add("MainMenu", {0.0, 0.010, 1, 1});
  t.add("Gameplay", {0.0, 0.020, 1, 1});
  t.add("MainMenu", {0.0, 0.030, 1, 1});
  auto r = t.report();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].frames, 2);
  EXPECT_NEAR(r[0].worstMs, 30.0, 1e-3);
  EXPECT_TRUE(app::FrameTimes{}.report().empty());
}

}  // namespace
