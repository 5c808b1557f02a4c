#include "platform/core/calendar.h"

#include <charconv>
#include <ctime>

#include "platform/core/engine.h"

namespace sp {

bool isLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> parseCalendarDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + len, out);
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
      if (auto d = parseCalendarDate(fixed)) return *d;
      log::warn("Setting clock.today is not a YYYY-MM-DD date: ", fixed);
    }
  }
  return wallClockToday();
}

}  // namespace sp
