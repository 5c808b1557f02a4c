/*
 * Converts between calendar dates, ISO 8601 text and epoch seconds, and supplies the current date
 * and moment. Parsers return nothing for text that does not fit. Both today() and nowUtcSeconds()
 * ask the current engine's "clock.today" first, and fall back to the system clock when it is empty
 * or, with a warning, unreadable. Text becomes seconds by direct arithmetic in daysFromCivil,
 * while formatting walks from 1970 with addDays.
 */
#include "platform/core/calendar.h"

#include <cctype>
#include <cstdio>

#include <charconv>
#include <ctime>

#include "platform/core/engine.h"

namespace sp {

bool isLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the table index in range; 0 days means no day of such a month is valid.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> parseCalendarDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + len, out);
    // The whole field must be consumed: in "2026-1x-05" from_chars reads the 1 without error but
    // stops before the x.
    return ec == std::errc() && p == t.data() + at + len;
  };
  CalendarDate d;
  if (!num(0, 4, d.year) || !num(5, 2, d.month) || !num(8, 2, d.day)) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string toString(const CalendarDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// Takes one step per day, so the cost grows with the distance. Two days after 2024-02-28 passes
// through the 29th to 2024-03-01.
CalendarDate addDays(CalendarDate d, int days) {
  while (days > 0) {
    if (d.day < daysInMonth(d.year, d.month)) {
      ++d.day;
    } else {
      d.day = 1;
      if (++d.month > 12) d.month = 1, ++d.year;
    }
    --days;
  }
  while (days < 0) {
    if (d.day > 1) {
      --d.day;
    } else {
      if (--d.month < 1) d.month = 12, --d.year;
      // Needs the month and year already stepped back: a day before 2026-03-01 takes February's
      // length, 28.
      d.day = daysInMonth(d.year, d.month);
    }
    ++days;
  }
  return d;
}

CalendarDate wallClockToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDate today() {
  if (Engine* e = Engine::current()) {
    std::string fixed = e->settings().getString("clock.today");
    if (!fixed.empty()) {
      // The first ten characters give the date as written, with no time zone shift; the full text
      // must parse too, so trailing junk is refused.
      if (auto d = parseCalendarDate(std::string_view(fixed).substr(0, 10));
          d && parseUtcDateTime(fixed))
        return *d;
      log::warn("Setting clock.today is not a YYYY-MM-DD date: ", fixed);
    }
  }
  return wallClockToday();
}

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
  // January and February count with the year before, which puts the leap day at the year's end.
  y -= m <= 2;
  // Rounds down for negative years as well: -1 becomes -400 / 400 = -1, which keeps yoe within
  // 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  // Day of a year that starts on 1 March: 1 March gives 0 and 1 January gives 306.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. For 1970-01-01, 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool twoDigits(std::string_view s, std::size_t at, int max, int& out) {
  if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
      !std::isdigit(static_cast<unsigned char>(s[at + 1])))
    return false;
  out = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return out <= max;
}

}  // namespace

std::optional<std::int64_t> parseUtcDateTime(std::string_view text) {
  if (text.size() < 10) return std::nullopt;
  auto date = parseCalendarDate(text.substr(0, 10));
  if (!date) return std::nullopt;
  int h = 0, mi = 0, se = 0;
  if (text.size() > 10) {
    std::string_view rest = text.substr(10);
    if (!rest.empty() && rest.back() == 'Z') rest.remove_suffix(1);
    // The length is tested first, so the fixed indexes after it stay in range. A date followed by
    // "Z" alone fails here.
    if (rest.size() != 9 || (rest[0] != 'T' && rest[0] != ' ') || rest[3] != ':' ||
        rest[6] != ':' || !twoDigits(rest, 1, 23, h) || !twoDigits(rest, 4, 59, mi) ||
        !twoDigits(rest, 7, 59, se))
      return std::nullopt;
  }
  return daysFromCivil(date->year, date->month, date->day) * 86400 + h * 3600 + mi * 60 + se;
}

std::string formatUtcDateTime(std::int64_t t) {
  // Rounds down before 1970: t = -1 gives day -1 and second 86399, which is 1969-12-31T23:59:59Z.
  std::int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  std::int64_t secs = t - days * 86400;
  CalendarDate d = addDays(CalendarDate{1970, 1, 1}, static_cast<int>(days));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", toString(d).c_str(),
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                static_cast<int>(secs % 60));
  // A four-digit year makes the date ten characters long, so index 10 is the space after it.
  buf[10] = 'T';
  return std::string(buf) + "Z";
}

std::int64_t nowUtcSeconds() {
  if (Engine* e = Engine::current()) {
    std::string fixed = e->settings().getString("clock.today");
    if (!fixed.empty()) {
      if (auto t = parseUtcDateTime(fixed))
        return *t + static_cast<std::int64_t>(e->time().realtimeSinceStartup());
      log::warn("Setting clock.today is not an ISO 8601 date or date-time: ", fixed);
    }
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace sp
