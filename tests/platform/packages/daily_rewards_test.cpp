#include "platform/packages/daily_rewards.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "test_support.h"

namespace {

class DailyRewardsTest : public sptest::EngineTest {
 protected:
  sp::DailyRewards& make() {
    loadTestScene([](sp::Scene& s) { s.createObject("Rewards").addComponent<sp::DailyRewards>(); });
    auto* r = engine->findObjectOfType<sp::DailyRewards>();
    r->setClock([this] { return day; });
    // Emptied on each call, so that after a restart the list holds only the new run's claims.
    claims.clear();
    sp::DailyRewards::claimed().add([this](int d, int amount) { claims.push_back({d, amount}); });
    return *r;
  }
  std::int64_t day = 20000;
  std::vector<std::pair<int, int>> claims;
};

TEST_F(DailyRewardsTest, OneClaimPerDayAndTheRunWrapsAfterDaySeven) {
  auto& r = make();
  EXPECT_TRUE(r.canClaim());
  EXPECT_TRUE(r.Claim());
  EXPECT_FALSE(r.canClaim());
  EXPECT_FALSE(r.Claim()) << "a second claim on the same day";
  // Seven more daily claims follow the first, eight in all, so the last one shows the wrap from
  // day 7 to day 1.
  for (int i = 0; i < 7; ++i) {
    ++day;
    EXPECT_TRUE(r.Claim());
  }
  ASSERT_EQ(claims.size(), 8u);
  std::vector<int> days;
  for (auto& c : claims) days.push_back(c.first);
  EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
  EXPECT_EQ(claims[0].second, r.amountForDay(1));
  EXPECT_EQ(claims[6].second, r.amountForDay(7));
}

TEST_F(DailyRewardsTest, AMissedDayContinuesTheCountAndSurvivesARestart) {
  auto& r = make();
  ASSERT_TRUE(r.Claim());  // day 1
  day += 3;                // two days missed
  ASSERT_TRUE(r.Claim());
  EXPECT_EQ(claims.back().first, 2);
  engine->prefs().save();

  // A new run reads the calendar back from the preference store.
  makeEngine();
  auto& again = make();
  EXPECT_FALSE(again.canClaim()) << "already claimed today";
  EXPECT_EQ(again.nextDay(), 3);
  ++day;
  ASSERT_TRUE(again.Claim());
  EXPECT_EQ(claims.back().first, 3);
}

TEST_F(DailyRewardsTest, AClockSetBackCannotClaimAgain) {
  auto& r = make();
  ASSERT_TRUE(r.Claim());
  day -= 2;
  EXPECT_FALSE(r.Claim());
  // The net change is one day past the claimed one (20000 - 2 + 3 = 20001), so a claim opens
  // again.
  day += 3;
  EXPECT_TRUE(r.Claim());
}

TEST_F(DailyRewardsTest, AmountsComeFromTheSettingAndBadOnesKeepTheDefaults) {
  engine->settings().set("dailyRewards.amounts", {5, 10, 15, 20, 25, 30, 35});
  auto& r = make();
  EXPECT_EQ(r.amountForDay(1), 5);
  EXPECT_EQ(r.amountForDay(7), 35);
  EXPECT_EQ(r.amountForDay(8), 0);

  makeEngine();
  // A list of three is rejected as a whole: day 1 pays the default 100 and not the 1 given here.
  engine->settings().set("dailyRewards.amounts", {1, 2, 3});
  auto& bad = make();
  EXPECT_EQ(bad.amountForDay(1), 100);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "dailyRewards.amounts"));
}

TEST_F(DailyRewardsTest, ATornNextDayValueStartsAtDayOne) {
  // 42 lies outside the run of days 1 to 7. It is stored before make so that the component finds
  // it on loading.
  engine->prefs().setInt(sp::DailyRewards::kNextDayKey, 42);
  auto& r = make();
  EXPECT_EQ(r.nextDay(), 1);
}

}  // namespace
