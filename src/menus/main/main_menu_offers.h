#pragma once
// Two offers of the main panel: UNLOCK, shown while some car is affordable, presents it on the
// unlock pop-up; DAILY REWARD, shown while today's reward is unclaimed, claims it.
#include "platform/core/engine.h"
#include "platform/packages/daily_rewards.h"

class UnlockOfferButton : public sp::Component {
  SP_COMPONENT(UnlockOfferButton)
 public:
  // The affordable car the offer shows, "" when none.
  std::string offeredKey;

  void refresh();
  void pressed();

  void onEnabled() override { refresh(); }
};

class DailyRewardButton : public sp::Component {
  SP_COMPONENT(DailyRewardButton)
 public:
  sp::Ref<sp::DailyRewards> rewards{"rewards"};

  void refresh();
  void pressed();

  void onEnabled() override { refresh(); }
};
