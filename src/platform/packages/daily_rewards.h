#pragma once
// The seven-day reward calendar. One claim per calendar day; a missed day does not reset the
// run (the next claim is simply the next day number); after day 7 the run starts at day 1.
// Kept in the preference store; the amounts come from the setting "dailyRewards.amounts".
#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/engine.h"

namespace sp {

class DailyRewards : public Component {
  SP_COMPONENT(DailyRewards)
 public:
  static constexpr int kDays = 7;
  static constexpr const char* kLastClaimKey = "DailyRewardLastClaimDay";
  static constexpr const char* kNextDayKey = "DailyRewardNextDay";
  static constexpr const char* kAmountsSetting = "dailyRewards.amounts";

  // Days since 1970-01-01 of the calendar date (the "clock.today" setting fixes it); tests may
  // set their own clock.
  using DayClock = std::function<std::int64_t()>;
  static std::int64_t localDayNumber();

  // Raised on every claim with the day (1..7) and its amount.
  static Event<int, int>& claimed();

  void setClock(DayClock clock) { clock_ = std::move(clock); }
  std::int64_t today() const { return clock_ ? clock_() : localDayNumber(); }

  // The day number the next claim gives (1..7).
  int nextDay() const;
  bool canClaim() const;
  // Claims today's reward; false (and nothing changes) when today was already claimed.
  bool Claim();
  int amountForDay(int day) const;
  const std::array<int, kDays>& amounts() const { return amounts_; }

  void onCreate() override;

 private:
  DayClock clock_;
  std::array<int, kDays> amounts_{100, 200, 300, 400, 500, 750, 1000};
};

}  // namespace sp
