#pragma once
// The weekly refresh of the downloaded cross-promotion package. Days elapsed since the last
// check are counted from the stored day of month ("weeklyUpdate"); more than six run the
// designer-wired `redownload` actions and advance "DailyCounter" (0..6).
#include "platform/core/engine.h"

class UpdateManager : public sp::Component {
  SP_COMPONENT(UpdateManager)
 public:
  static constexpr const char* kDailyCounterKey = "DailyCounter";
  static constexpr const char* kWeeklyUpdateKey = "weeklyUpdate";

  sp::ActionList<> redownload;
  // Today's day of month and month, as read by the last check.
  int day = 0;
  int month = 0;

  void CheckForDayUpdate();

  // Days from the stored day of month to today's, reaching back over month ends (the stored
  // day is at most a few weeks old).
  static int elapsedDays(int storedDay, int year, int month, int day);
};
