#pragma once
// Turns the mission arrow toward the current mission target, found by its exact name.
#include <string>

#include "platform/core/engine.h"

class PointingArrow : public sp::Component {
  SP_COMPONENT(PointingArrow)
 public:
  // In order of priority. Only a live target counts: active, and for the landing pad and the
  // capture's drop point a minimap marker that is switched on (they stand shut until their
  // mission opens them).
  static constexpr const char* kTargets[] = {
      "AiRobot2(Clone)",   "AiRobot1(Clone)", "GetawayCar", "ReachPointWater(Clone)",
      "ReachPoint(Clone)", "Suspect(Clone)",  "DropPoint",  "ParkingPoint"};

  // The object it pointed at in the last frame, or none.
  sp::SceneObject* target() const { return target_.get(); }
  static sp::SceneObject* findTarget(sp::Engine& engine);

  void onUpdate() override;

 private:
  sp::Ref<sp::SceneObject> target_;
};
