#pragma once
#include <cstdint>
// The calendar date for game code that counts days (weekly refreshes, timed unlocks): the
// local wall-clock date, or the date in the setting "clock.today" ("YYYY-MM-DD", or an ISO 8601
// UTC date-time "YYYY-MM-DDTHH:MM:SSZ") when it is set, so tests and
// `--set clock.today=2026-12-23T10:00:00Z` fix it.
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

// Seconds since 1970-01-01T00:00:00Z of an ISO 8601 UTC date-time ("2026-12-23T10:00:00Z"; the
// "Z" may be left out) or of a date alone (its midnight), else nothing.
std::optional<std::int64_t> parseUtcDateTime(std::string_view text);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string formatUtcDateTime(std::int64_t secondsSinceEpoch);
// Now, in seconds since the epoch (UTC): the wall clock, or the moment "clock.today" names plus
// the real time the run has played, so a fixed clock still moves forward within a run.
std::int64_t nowUtcSeconds();

}  // namespace sp
