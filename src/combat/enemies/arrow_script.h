#pragma once
// Turns the enemy arrow toward the first humanoid enemy, hiding it while there is none. With
// the enemies, not the city's guidance: it reads the soldiers it points at.
#include <vector>

#include "platform/core/engine.h"

class HumanoidAi;

class ArrowScript : public sp::Component {
  SP_COMPONENT(ArrowScript)
 public:
  sp::Ref<sp::SceneObject> obj{"obj"};
  std::vector<sp::Ref<HumanoidAi>> enemies;
  sp::Ref<sp::SceneObject> target{"target"};

  void onStart() override;
  void onUpdate() override;
};
