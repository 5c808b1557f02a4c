#include "platform/core/calendar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "test_support.h"

namespace {

using sp::CalendarDate;

TEST(Calendar, MonthLengthsParsingAndDayArithmetic) {
  EXPECT_EQ(sp::daysInMonth(2026, 2), 28);
  // 2028 and 2000 are leap years. 2100 is not, since a century year must divide by 400.
  EXPECT_EQ(sp::daysInMonth(2028, 2), 29);
  EXPECT_EQ(sp::daysInMonth(2100, 2), 28);
  EXPECT_EQ(sp::daysInMonth(2000, 2), 29);
  EXPECT_EQ(sp::daysInMonth(2026, 12), 31);
  EXPECT_EQ(sp::daysInMonth(2026, 4), 30);

  EXPECT_EQ(sp::parseCalendarDate("2026-12-23"), (CalendarDate{2026, 12, 23}));
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "26-12-23", "2026-12-23x", "",
                          "2026/12/23", "2026-00-10", "2026-04-31"})
    EXPECT_FALSE(sp::parseCalendarDate(bad)) << bad;

  // Five days reach December 31 and the other three end on January 3, so month and year both roll
  // over.
  EXPECT_EQ(sp::addDays({2026, 12, 26}, 8), (CalendarDate{2027, 1, 3}));
  EXPECT_EQ(sp::addDays({2028, 2, 28}, 1), (CalendarDate{2028, 2, 29}));
  EXPECT_EQ(sp::addDays({2027, 3, 1}, -1), (CalendarDate{2027, 2, 28}));
  EXPECT_EQ(sp::toString({2026, 3, 7}), "2026-03-07");
}

class CalendarToday : public sptest::EngineTest {};

TEST_F(CalendarToday, SettingFixesTheDateAndABadOneFallsBackToTheWallClock) {
  EXPECT_EQ(sp::today(), sp::wallClockToday());
  engine->settings().set("clock.today", "2026-01-31");
  EXPECT_EQ(sp::today(), (CalendarDate{2026, 1, 31}));
  // The override replaces the value set just before.
  engine->settings().applyOverride("clock.today=2027-02-28");
  EXPECT_EQ(sp::today(), (CalendarDate{2027, 2, 28}));
  // Text that is not a date is logged under the setting's name.
  engine->settings().set("clock.today", "someday");
  EXPECT_EQ(sp::today(), sp::wallClockToday());
  EXPECT_TRUE(log->contains("clock.today"));
}

}  // namespace
