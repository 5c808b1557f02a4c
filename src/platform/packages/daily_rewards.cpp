#include "platform/packages/daily_rewards.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/calendar.h"

namespace sp {

namespace {
struct DailyState {
  Event<int, int> claimed;
};
PerEngine<DailyState> gState;
}  // namespace

Event<int, int>& DailyRewards::claimed() {
  return gState->claimed;
}

// Counting whole days makes dates comparable as plain integers across months and years: 1970-01-02
// gives 1.
std::int64_t DailyRewards::localDayNumber() {
  CalendarDate d = sp::today();
  auto days = std::chrono::sys_days{std::chrono::year{d.year} /
                                    std::chrono::month{static_cast<unsigned>(d.month)} /
                                    std::chrono::day{static_cast<unsigned>(d.day)}};
  return days.time_since_epoch().count();
}

void DailyRewards::onCreate() {
  const auto& all = engine().settings().all();
  auto it = all.find(kAmountsSetting);
  if (it == all.end()) return;
  if (!it->is_array() || it->size() != kDays) {
    log::warn("Setting ", kAmountsSetting, " must list ", kDays,
              " whole numbers; keeping the defaults");
    return;
  }
  // Filled aside and copied only once every entry has passed, so a bad entry never leaves a mix of
  // new and default amounts.
  std::array<int, kDays> read{};
  for (int i = 0; i < kDays; ++i) {
    const auto& v = (*it)[i];
    if (!v.is_number_integer() || v.get<long long>() < 0) {
      log::warn("Setting ", kAmountsSetting, " entry ", i,
                " is not a whole number >= 0; keeping the defaults");
      return;
    }
    read[i] = v.get<int>();
  }
  amounts_ = read;
}

// A missing or out-of-range stored value restarts the run at day 1, which keeps the index in
// amountForDay valid.
int DailyRewards::nextDay() const {
  int d = engine().prefs().getInt(kNextDayKey, 1);
  return (d < 1 || d > kDays) ? 1 : d;
}

bool DailyRewards::canClaim() const {
  Prefs& p = engine().prefs();
  if (!p.hasKey(kLastClaimKey)) return true;
  // A day in the past only; a clock set back keeps today's claim closed until the stored day
  // has passed, so moving the date back and forth cannot claim twice.
  return today() > static_cast<std::int64_t>(p.getInt(kLastClaimKey));
}

// Both keys are saved before the event is raised, so a handler already sees today as claimed.
bool DailyRewards::Claim() {
  if (!canClaim()) return false;
  int day = nextDay();
  Prefs& p = engine().prefs();
  p.setInt(kLastClaimKey, static_cast<int>(today()));
  // Day 3 stores 4, and day 7 wraps to 1 (7 % 7 + 1).
  p.setInt(kNextDayKey, day % kDays + 1);
  p.save();
  int amount = amountForDay(day);
  log::info("Daily reward claimed: day ", day, ", amount ", amount);
  claimed().raise(day, amount);
  return true;
}

int DailyRewards::amountForDay(int day) const {
  if (day < 1 || day > kDays) return 0;
  return amounts_[day - 1];
}

}  // namespace sp
