#pragma once
// The "combat" section of the state dump: weapon controllers, projectiles in flight, enemies by
// class, shots and hits by weapon, and the dragon spawner.
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

class CombatStateDump : public sp::Component {
  SP_COMPONENT(CombatStateDump)
 public:
  static constexpr const char* kSection = "combat";
  void onCreate() override;
  void onDestroy() override;
  nlohmann::json dump() const;
};
