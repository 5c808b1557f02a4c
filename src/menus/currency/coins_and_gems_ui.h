#pragma once
// The coin and gem counters of the currency display. The counts are the root's global data;
// the labels count to each new value over about a second while the data changes at once.
#include "city/pickups/pickup.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class CoinsAndGemsUI : public sp::Component {
  SP_COMPONENT(CoinsAndGemsUI)
 public:
  sp::Ref<sp::Text> coinsText{"coinsText"};
  sp::Ref<sp::Text> gemsText{"gemsText"};

  // The first one started (a destroyed one reads as none).
  static CoinsAndGemsUI* instance();
  // Coins picked up in the current level; reset whenever a display starts.
  static int& tempCoins();

  // Both labels show the data's counts at once; the label targets restart from them.
  void RefreshCoinGerms();
  // The coins label counts to its target + d (the target is the data's count at the last
  // refresh plus every change since, so quick changes add up); the data changes at once.
  void UpdateCoinsUI(int coinsToAdd);
  void UpdateGemsUI(int gemsToAdd);
  // A diamond gives 50 gems, a coin 500 coins (counted in tempCoins too); others nothing.
  void UpdateCurrencyBasedOnPickup(PickupType pickupType, Pickup* pickupObj);

  // Where each label is heading (what it reads once its count ends).
  long long coinsTarget() const { return coins_.target; }
  long long gemsTarget() const { return gems_.target; }

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;

  static constexpr float kCountSeconds = 1.f;

 private:
  struct Counter {
    long long target = 0;
    sp::Tween tween;
  };
  Counter coins_, gems_;
  void count(Counter& c, sp::Text& label, int delta);
  void show(Counter& c, sp::Ref<sp::Text>& label, int value);
};
