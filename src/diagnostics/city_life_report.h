#pragma once
// The "city" section of the state dump: civilians, props, traffic, chase cars, pickups and their
// payouts, scenery, arrows. Also counts what the pickups paid out.
#include <map>

#include <nlohmann/json.hpp>

#include "city/pickups/pickup.h"
#include "platform/core/engine.h"

class CityLifeReport : public sp::Component {
  SP_COMPONENT(CityLifeReport)
 public:
  static constexpr int kCoinPayout = 500;
  static constexpr int kGemPayout = 50;

  nlohmann::json report() const;
  const std::map<PickupType, int>& touches() const { return touches_; }

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void onPickup(PickupType type, Pickup* pickup);
  std::map<PickupType, int> touches_;
};
