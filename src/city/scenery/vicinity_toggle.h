#pragma once
// Shows an object's first child only while the player's car or robot is near, checked on a
// period by a routine. Street scenery, guidance arrows and sirens share it.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace city {

class VicinityToggle {
 public:
  // Takes the first child and the player's forms, and starts the check on `owner`.
  void begin(sp::Component& owner, float distance, float period);
  sp::SceneObject* detail() const { return objectToDisable.get(); }
  bool anyNear() const;

  sp::Ref<sp::SceneObject> objectToDisable{"objectToDisable"};
  std::vector<sp::Ref<sp::SceneObject>> toFollow;
  float distanceToOn = 0.f;

 private:
  sp::Routine check(sp::Component& owner, float period);
};

}  // namespace city
