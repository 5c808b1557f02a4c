#include "crosspromo_fixture.h"

#include <nlohmann/json.hpp>
#include "platform/core/calendar.h"

namespace {

class WeeklyUpdateTest : public sptest::CrossPromoTest {
 protected:
  // Points into the loaded test scene, so it is valid only while that scene is.
  UpdateManager* um = nullptr;
  int refreshes = 0;
  void SetUp() override {
    CrossPromoTest::SetUp();
    loadTestScene([&](sp::Scene& s) {
      um = &s.createObject("UpdateManager").addComponent<UpdateManager>();
      um->redownload.add([this] { ++refreshes; });
    });
  }
  // The date must be set before the check, which is called directly here instead of waiting for a
  // start-up to do it.
  void launchOn(const char* date) {
    engine->settings().set("clock.today", date);
    um->CheckForDayUpdate();
  }
};

TEST_F(WeeklyUpdateTest, FirstCheckStoresTodayWithoutARefresh) {
  launchOn("2026-12-23");
  EXPECT_EQ(refreshes, 0);
  // The default of -1 tells a counter that was written as 0 from one that was never written.
  EXPECT_EQ(engine->prefs().getInt("DailyCounter", -1), 0);
  EXPECT_EQ(engine->prefs().getInt("weeklyUpdate"), 23);
  EXPECT_EQ(um->day, 23);
  EXPECT_EQ(um->month, 12);
}

// Only the day of the month is stored, so the rows concentrate on month ends. Stored 26 and today
// the 3rd gives 3 + 31 - 26 = 8 days and a refresh, while the 1st gives 6 and none.
TEST_F(WeeklyUpdateTest, RefreshesWhenMoreThanSixDaysHavePassed) {
  struct Case {
    const char* name;
    int storedDay;
    int counter;
    const char* today;
    bool refresh;
  };
  std::vector<Case> cases = {
      {"same day", 10, 2, "2026-12-10", false},
      {"6 days later", 10, 2, "2026-12-16", false},
      {"7 days later", 10, 2, "2026-12-17", true},
      {"counter wraps at 7", 10, 6, "2026-12-20", true},
      {"26th, then the 3rd after a 31-day month", 26, 3, "2027-01-03", true},
      {"26th, then the 1st after a 31-day month", 26, 3, "2027-01-01", false},
      {"24th of February, then 3 March", 24, 0, "2027-03-03", true},
      {"31st, then 2 March (January's 31st)", 31, 0, "2027-03-02", true},
      {"stored 0 of an older run, the 3rd", 0, 0, "2027-01-03", false},
      {"stored 0 of an older run, the 10th", 0, 0, "2027-01-10", true},
      {"stored 27, the 4th of the next month", 27, 1, "2027-01-04", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one manager, so the event count and both preferences are set anew for each.
    refreshes = 0;
    engine->prefs().setInt("DailyCounter", c.counter);
    engine->prefs().setInt("weeklyUpdate", c.storedDay);
    launchOn(c.today);
    int day = sp::parseCalendarDate(c.today)->day;
    EXPECT_EQ(refreshes, c.refresh ? 1 : 0);
    // The counter runs from 0 to 6: a refresh at 6 gives (6 + 1) % 7 = 0. Without a refresh both
    // preferences must stay untouched.
    EXPECT_EQ(engine->prefs().getInt("DailyCounter"), c.refresh ? (c.counter + 1) % 7 : c.counter);
    EXPECT_EQ(engine->prefs().getInt("weeklyUpdate"), c.refresh ? day : c.storedDay);
  }
}

TEST_F(WeeklyUpdateTest, TwoLaunchesOnAMonthsLastDayRefreshAtMostOnce) {
  for (const char* last : {"2027-01-31", "2026-11-30", "2027-02-28", "2028-02-29"}) {
    SCOPED_TRACE(last);
    refreshes = 0;
    engine->prefs().setInt("DailyCounter", 0);
    // A stored 1 is at least 27 days before each of these dates, so the first launch must refresh.
    // The second then finds its own day stored, and the launch on the following day is only one
    // day on.
    engine->prefs().setInt("weeklyUpdate", 1);
    launchOn(last);
    launchOn(last);
    EXPECT_EQ(refreshes, 1);
    launchOn(sp::toString(sp::addDays(*sp::parseCalendarDate(last), 1)).c_str());
    EXPECT_EQ(refreshes, 1);
  }
}

TEST_F(WeeklyUpdateTest, ARefreshSavesThePreferences) {
  engine->prefs().setInt("DailyCounter", 0);
  engine->prefs().setInt("weeklyUpdate", 1);
  launchOn("2026-12-20");
  // A missing file reads as empty here, so the check passes only if the refresh itself wrote the
  // preferences to disk.
  EXPECT_FALSE(sp::files::readText(engine->prefs().path()).value_or("").empty());
}

class WeeklyPackageTest : public sptest::CrossPromoTest {};

// The whole road: a package older than a week is deleted and fetched again at start.
TEST_F(WeeklyPackageTest, AWeekOldPackageIsFetchedAgainWhenTheInitializerStarts) {
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  std::filesystem::create_directories(pluginDir());
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.test.game.zip"), goodZip()));
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.maker.stale.png"), std::string("x")));
  engine->prefs().setInt("DailyCounter", 4);
  // From the 15th to the 22nd is 7 days, just enough for a refresh. The date and both preferences
  // have to be in place before the scene loads, because the check happens during start-up.
  engine->prefs().setInt("weeklyUpdate", 15);
  engine->settings().set("clock.today", "2026-12-22");
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  EXPECT_EQ(server.hits(zipPath()), 1);
  EXPECT_EQ(engine->prefs().getInt("DailyCounter"), 5);
  // The stray picture is not part of the new download, so its absence shows that the old contents
  // were cleared and not merely overwritten.
  EXPECT_FALSE(sp::files::exists(pluginFile("com.maker.stale.png")));
  EXPECT_EQ(init->pictureNames().size(), 2u);
}

TEST_F(WeeklyPackageTest, APackageFromThisWeekIsKept) {
  std::filesystem::create_directories(pluginDir());
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.test.game.zip"), goodZip()));
  engine->prefs().setInt("DailyCounter", 4);
  engine->prefs().setInt("weeklyUpdate", 20);
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  // Twenty frames give a mistaken request time to reach the server before the hits are counted.
  engine->runFrames(20);
  EXPECT_EQ(server.hits(zipPath()), 0);
  EXPECT_EQ(engine->prefs().getInt("DailyCounter"), 4);
  EXPECT_TRUE(sp::files::exists(init->downloadedFilePath));
}

}  // namespace
