#pragma once
// Keeps at most one chase car active: a car enabled while another holds the turn switches itself
// off; only the holder's disable frees the turn.
#include "platform/core/engine.h"

class EnableOneEnemyCarAtOnce : public sp::Component {
  SP_COMPONENT(EnableOneEnemyCarAtOnce)
 public:
  static int& carsEnabledCount();
  static EnableOneEnemyCarAtOnce* holder();

  void onEnabled() override;
  void onDisabled() override;
};
