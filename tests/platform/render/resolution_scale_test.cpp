#include "platform/render/resolution_scale.h"

#include <gtest/gtest.h>

using sp::render::ResolutionScale;

namespace {

void run(ResolutionScale& r, double ms, int frames) {
  for (int i = 0; i < frames; ++i) r.frame(ms / 1000.0);
}

TEST(ResolutionScale, DropsWhenFramesRunOverAndClimbsBackWhenThereIsRoom) {
  ResolutionScale r;
  r.configure("auto", 1000.0 / 60.0);
  EXPECT_FLOAT_EQ(r.scale(), 1.f);
  run(r, 30.0, ResolutionScale::kWindow);
  float dropped = r.scale();
  EXPECT_LT(dropped, 0.8f);
  EXPECT_GE(dropped, ResolutionScale::kMin);
  // Far over budget: never below the floor.
  run(r, 100.0, ResolutionScale::kWindow * 10);
  EXPECT_FLOAT_EQ(r.scale(), ResolutionScale::kMin);
  // Within budget but near it: holds.
  run(r, 15.0, ResolutionScale::kWindow * 3);
  EXPECT_FLOAT_EQ(r.scale(), ResolutionScale::kMin);
  // Plenty of room: climbs, a step per judged window, up to full resolution.
  run(r, 5.0, ResolutionScale::kWindow);
  EXPECT_GT(r.scale(), ResolutionScale::kMin);
  run(r, 5.0, ResolutionScale::kWindow * 20);
  EXPECT_FLOAT_EQ(r.scale(), 1.f);
}

TEST(ResolutionScale, AStallOrAFewSlowFramesDoNotMoveIt) {
  ResolutionScale r;
  r.configure("auto", 1000.0 / 60.0);
  // A scene load of 400 ms, and three slow frames in a window of fast ones (the median).
  r.frame(0.4);
  run(r, 10.0, ResolutionScale::kWindow - 3);
  run(r, 40.0, 3);
  EXPECT_FLOAT_EQ(r.scale(), 1.f);
}

TEST(ResolutionScale, TheSettingFixesItOrIsRefused) {
  struct Case {
    const char* setting;
    bool adaptive;
    float scale;
  };
  for (const Case& c : {Case{"auto", true, 1.f}, Case{"", true, 1.f}, Case{"0.75", false, 0.75f},
                        Case{"1", false, 1.f}, Case{"0.1", true, 1.f}, Case{"2", true, 1.f},
                        Case{"fast", true, 1.f}, Case{"0.7x", true, 1.f}}) {
    ResolutionScale r;
    r.configure(c.setting, 1000.0 / 60.0);
    EXPECT_EQ(r.adaptive(), c.adaptive) << c.setting;
    EXPECT_FLOAT_EQ(r.scale(), c.scale) << c.setting;
    run(r, 50.0, ResolutionScale::kWindow * 4);
    if (!c.adaptive) EXPECT_FLOAT_EQ(r.scale(), c.scale) << c.setting << " stays fixed";
  }
  ResolutionScale bad;
  bad.configure("auto", -3.0);
  EXPECT_NEAR(bad.budgetMs(), 1000.0 / 60.0, 1e-9);
}

}  // namespace
