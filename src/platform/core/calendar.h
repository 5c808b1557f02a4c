#pragma once
// The calendar date for game code that counts days (weekly refreshes, timed unlocks): the
// local wall-clock date, or the date in the setting "clock.today" ("YYYY-MM-DD") when it is set,
// so tests and `--set clock.today=2026-12-23` fix it.
#include <optional>
#include <string>
#include <string_view>

namespace sp {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..daysInMonth
  bool operator==(const CalendarDate&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// "YYYY-MM-DD" of a real date, else nothing.
std::optional<CalendarDate> parseCalendarDate(std::string_view text);
std::string toString(const CalendarDate& d);
// The date `days` later (or earlier when negative).
CalendarDate addDays(CalendarDate d, int days);

// Today from the current engine's settings (an unreadable "clock.today" is logged and the wall
// clock used), else from the wall clock.
CalendarDate today();
CalendarDate wallClockToday();

}  // namespace sp
