#pragma once
// Collectibles near the player: coins, diamonds, weapon boosts and the random-reward ramp. A
// pickup reports a touch by the player and being left far behind; the listeners pay out and the
// spawner removes it.
#include <cstdint>

#include "platform/core/engine.h"

enum class PickupType : std::int32_t { COIN = 0, DIAMOND = 1, WEAPON = 2, HEALTH = 3, RAMP = 4 };

const char* pickupTypeName(PickupType t);

class PickupSpawmPoint;

class Pickup : public sp::Component {
  SP_COMPONENT(Pickup)
 public:
  using PickupEvent = sp::Event<PickupType, Pickup*>;

  // The last pickup created.
  static Pickup* instance();
  // +500 per coin touched; only logged.
  static int& temp1();
  static PickupEvent& PickupTriggeredEvent();
  static PickupEvent& PickupOutOfCameraViewEvent();

  sp::Ref<PickupSpawmPoint> spawnPoint{"spawnPoint"};
  PickupType pickupType = PickupType::COIN;

  sp::Transform* player() const { return player_.get(); }
  float pickupDespawnDistance() const { return pickupDespawnDistance_; }
  bool touched() const { return touched_; }
  // Set by the spawner once it has taken the pickup away (a second notice changes nothing).
  bool removing = false;
  // Counted by the spawner among the weapon pickups rather than the ordinary ones.
  bool countedAsWeapon = false;

  void CheckDistance();

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;
  void onTriggerBegin(sp::Collider& other) override;

 private:
  void setPlayer(sp::Transform* t) { player_ = t; }

  sp::Ref<sp::Transform> player_{"player"};
  float pickupDespawnDistance_ = 80.f;
  bool touched_ = false;
  bool gone_ = false;
};
