#pragma once
// Fires the flying vehicle's launcher weapons while a fire button is held: weapon `index`
// every frame (the launcher keeps its own fire rate).
#include "platform/core/engine.h"

namespace sp {
class MultiWeaponLauncher;
}

class FlyPlayerShooter : public sp::Component {
  SP_COMPONENT(FlyPlayerShooter)
 public:
  void StartShooting(int weaponIndex);
  void StopShooting();
  bool shooting() const { return shooting_; }
  int index() const { return index_; }

  void onStart() override;
  void onUpdate() override;
  void onDisabled() override { shooting_ = false; }

 private:
  sp::Ref<sp::MultiWeaponLauncher> weapon_{"weapon"};
  bool shooting_ = false;
  int index_ = 0;
};
