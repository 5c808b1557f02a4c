#pragma once
// Keeps a few pickups alive on the spawn points near the player, and takes them away when they
// are touched or left behind.
#include <cstdint>
#include <map>
#include <vector>

#include "city/pickups/pickup.h"
#include "platform/core/engine.h"
#include "platform/physics/layers.h"

class PickupSpawnerScript : public sp::Component {
  SP_COMPONENT(PickupSpawnerScript)
 public:
  bool logTargetNameInEditor = false;  // not used
  sp::Vec3 positionOffset{0.f};
  sp::Ref<sp::SceneObject> pickUpParent{"pickUpParent"};
  int totalObjectsToSpawn = 3;
  int totalWeaponPickupsToSpawn = 1;
  float minDistanceBetweenPickups = 10.f;
  float pickupDistanceFromPlayer = 10.f;
  int currentObjects = 0;
  int currentWeaponPickups = 0;
  // Templates; each carries a Pickup on its root.
  struct Entry {
    sp::TemplateRef source;
    PickupType type = PickupType::COIN;
  };
  std::vector<Entry> pickups;
  std::uint32_t sphereCastMask = sp::kAllLayers;
  float radius = 10.f;
  float maxDistance = 5.f;  // not used

  // The first template of that type, or none.
  sp::TemplateRef GetPickupByType(PickupType type) const;

  void SpawnPass();
  void RemovePickup(PickupType type, Pickup* pickup);

  sp::Transform* player() const { return playerTransform_.get(); }
  const std::vector<sp::Ref<Pickup>>& alive() const { return alive_; }
  // Created and removed pickups by their own type, for the state dump.
  const std::map<PickupType, int>& createdByType() const { return created_; }
  int removedCount() const { return removed_; }
  int passes() const { return passes_; }

  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;

 private:
  void setPlayer(sp::Transform* t) { playerTransform_ = t; }

  sp::Ref<sp::Transform> playerTransform_{"playerTransform"};
  std::vector<sp::Ref<Pickup>> alive_;
  std::map<PickupType, int> created_;
  int removed_ = 0;
  int passes_ = 0;
};
