#pragma once
// The currency bar's video offers: coins or gems for a watched rewarded video.
#include "platform/core/engine.h"

class AddCoinsButton : public sp::Component {
  SP_COMPONENT(AddCoinsButton)
 public:
  int coinsToAdd = 200;  // designer value; the reward is fixed
  // Nothing raises it; the currency display listens.
  static sp::Event<int>& VideoAdShownEvent();

  // Stores the coins reward code and asks for a rewarded video.
  void WatchVideo();
  // Coins reward code: +500 coins. Then a live currency display shows the new counts.
  void OncompleteRewardVideo();

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;

  static constexpr int kReward = 500;
};

class AddGemsButton : public sp::Component {
  SP_COMPONENT(AddGemsButton)
 public:
  int gemsToAdd = 1;
  static sp::Event<int>& VideoAdShownEvent();

  void WatchVideo();
  void OncompleteRewardVideo();

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;

  static constexpr int kReward = 50;
};
