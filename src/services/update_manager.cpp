#include "services/update_manager.h"

#include "platform/core/calendar.h"

int UpdateManager::elapsedDays(int storedDay, int year, int month, int day) {
  int d = day - storedDay;
  // A day later in the month than today's belongs to an earlier month: add the lengths of the
  // months before today's until the difference is a count of days.
  for (int i = 0; d < 0 && i < 12; ++i) {
    if (--month < 1) month = 12, --year;
    d += sp::daysInMonth(year, month);
  }
  return d;
}

void UpdateManager::CheckForDayUpdate() {
  sp::CalendarDate today = sp::today();
  day = today.day;
  month = today.month;
  sp::Prefs& prefs = sp::prefs();
  if (!prefs.hasKey(kDailyCounterKey)) {
    prefs.setInt(kDailyCounterKey, 0);
    prefs.setInt(kWeeklyUpdateKey, day);
    return;
  }
  int stored = prefs.getInt(kWeeklyUpdateKey, 0);
  if (day == stored) return;
  int elapsed = elapsedDays(stored, today.year, month, day);
  sp::log::debug("Cross-promotion weekly check: ", elapsed, " days since day ", stored);
  if (elapsed > 6) {
    redownload.invoke();
    prefs.setInt(kDailyCounterKey, (prefs.getInt(kDailyCounterKey, 0) + 1) % 7);
    prefs.save();
    prefs.setInt(kWeeklyUpdateKey, day);
  }
}
