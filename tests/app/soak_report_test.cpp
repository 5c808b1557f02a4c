// The soak's verdict on its memory samples and menu counts: what a leak, a spike and a steady run
// look like after the warm-up, for the long run's limits and the short run's.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/automation/autoplay.h"

namespace {

using app::automation::SoakLimits;
using app::automation::SoakReport;

constexpr long kMiB = 1 << 20;

// Samples every 60 s from 0, in MiB (-1: /proc unreadable at that moment).
SoakReport samples(const std::vector<long>& mib) {
  SoakReport r;
  for (std::size_t i = 0; i < mib.size(); ++i)
    r.memory.emplace_back(60.0 * static_cast<double>(i), mib[i] < 0 ? -1 : mib[i] * kMiB);
  return r;
}

TEST(SoakReport, MemorySamplesAfterTheWarmUp) {
  struct Case {
    const char* name;
    double seconds;  // the run's budget, which picks the limits
    std::vector<long> mib;
    std::vector<std::string> fails;  // the start of each failure, in order
  };
  const SoakLimits longRun = SoakLimits::forRun(3600), shortRun = SoakLimits::forRun(300);
  ASSERT_EQ(longRun.warmUp, 300.0);
  ASSERT_EQ(longRun.memoryFactor, 1.05);
  ASSERT_EQ(shortRun.warmUp, 60.0);
  ASSERT_EQ(shortRun.memoryFactor, 1.10);
  EXPECT_TRUE(std::isinf(shortRun.frameLimit));
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_TRUE(std::isinf(longRun.frameLimit));  // the sanitizers' frames are slow by design
#else
  EXPECT_EQ(longRun.frameLimit, 2.0);
#endif
  const Case cases[] = {
      // Growth while warming up (levels and pictures loading for the first time) is allowed.
      {"steady", 3600, {60, 90, 100, 104, 100, 101, 102, 101, 100, 101, 102}, {}},
      {"small drift within the factor",
       3600,
       {80, 100, 100, 100, 100, 100, 101, 102, 103, 104},
       {}},
      // A steady climb has its largest sample at the end, so only the end-to-first check sees it.
      {"leak", 3600, {80, 100, 100, 100, 100, 100, 102, 104, 106, 108, 110}, {"memory grew"}},
      {"spike then back", 3600, {80, 100, 100, 100, 100, 100, 130, 100, 100}, {"memory: largest"}},
      {"spike and leak",
       3600,
       {80, 100, 100, 100, 100, 100, 150, 120},
       {"memory: largest", "memory grew"}},
      {"spike inside the warm-up", 3600, {80, 300, 100, 100, 100, 100, 100, 100}, {}},
      {"warm-up only", 3600, {80, 100, 200, 400}, {}},
      {"one sample after the warm-up", 3600, {80, 100, 200, 400, 800, 100}, {}},
      {"unreadable samples left out", 3600, {80, 100, 100, 100, 100, 100, -1, 100, -1, 101}, {}},
      // The short run warms up for a minute and allows 10 %.
      {"short run, 8 % growth", 300, {60, 100, 104, 106, 108}, {}},
      {"short run, 12 % growth", 300, {60, 100, 104, 108, 112}, {"memory grew"}},
      {"short run, warm-up spike", 300, {300, 100, 100, 100, 100}, {}},
  };
  for (const Case& c : cases) {
    SoakReport r = samples(c.mib);
    r.judge(SoakLimits::forRun(c.seconds));
    ASSERT_EQ(r.failures.size(), c.fails.size())
        << c.name << ": " << ::testing::PrintToString(r.failures);
    for (std::size_t i = 0; i < c.fails.size(); ++i)
      EXPECT_EQ(r.failures[i].rfind(c.fails[i], 0), 0u) << c.name << ": " << r.failures[i];
  }
}

TEST(SoakReport, ACityLoadedForTheFirstTimeStartsTheMemoryComparisonAgain) {
  // The short run's climb of 40 % when a new city comes in at 290 s; then the same with the city
  // in from the start, and a climb after the last city came in.
  const SoakLimits shortRun = SoakLimits::forRun(300), longRun = SoakLimits::forRun(3600);
  SoakReport newCity = samples({20, 72, 72, 72, 72, 112});
  newCity.contentLoads = {0.5, 290.0};
  newCity.judge(shortRun);
  EXPECT_TRUE(newCity.failures.empty()) << ::testing::PrintToString(newCity.failures);

  SoakReport noCity = samples({20, 72, 72, 72, 72, 112});
  noCity.contentLoads = {0.5};
  noCity.judge(shortRun);
  ASSERT_EQ(noCity.failures.size(), 1u);
  EXPECT_EQ(noCity.failures[0].rfind("memory grew", 0), 0u);

  SoakReport leakAfter = samples({20, 72, 72, 72, 72, 112, 112, 112, 112, 112, 118, 124, 130});
  leakAfter.contentLoads = {0.5, 290.0};
  leakAfter.judge(longRun);
  ASSERT_EQ(leakAfter.failures.size(), 1u) << ::testing::PrintToString(leakAfter.failures);
  EXPECT_EQ(leakAfter.failures[0].rfind("memory grew", 0), 0u);
}

TEST(SoakReport, MenuCountsAgainstTheSecondVisit) {
  SoakReport r;
  const nlohmann::json launch = {{"objects", 900}, {"tweens", 3}};
  const nlohmann::json second = {{"objects", 1800}, {"tweens", 10}};
  r.menuVisits = {launch, second, second, {{"objects", 1800}, {"tweens", 9}}};
  r.judge(SoakLimits::forRun(3600));
  EXPECT_TRUE(r.failures.empty()) << ::testing::PrintToString(r.failures);

  r.menuVisits.push_back({{"objects", 1801}, {"tweens", 10}});
  r.judge(SoakLimits::forRun(3600));
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0], "menu visit 5: objects 1801 over the second visit's 1800");
}

TEST(SoakReport, AFrameOverTheLimitFailsALongRunAndTheReportSaysSo) {
  SoakReport r = samples({100, 100});
  r.longestFrame = 2.5;
  r.judge(SoakLimits{});  // the long run's limits in the release build
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].rfind("a frame took", 0), 0u);
  EXPECT_FALSE(r.json()["passed"].get<bool>());
  EXPECT_NE(r.table().find("soak: FAILED"), std::string::npos);

  // A short run reports its longest frame and leaves it unjudged: on a shared machine it
  // measures the other jobs.
  r.judge(SoakLimits::forRun(300));
  EXPECT_TRUE(r.failures.empty()) << ::testing::PrintToString(r.failures);
  EXPECT_EQ(r.json()["longestFrame"], 2.5);
}

}  // namespace
