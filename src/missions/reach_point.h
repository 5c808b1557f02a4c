#pragma once
// A place that ends a mission when the player arrives. The rescue missions ("Reach4",
// "Reach5") play a cut scene instead, hand the flying vehicle back 7 s later and open
// "ParkingPoint", which ends the level on landing.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

class ReachPoint : public sp::Component {
  SP_COMPONENT(ReachPoint)
 public:
  static constexpr const char* kEnableHelicarControls = "enableHelicarControls";
  static constexpr float kControlsBackDelay = 7.f;
  static constexpr float kCutSceneHeight = 38.f;
  static constexpr const char* kParkingPoint = "ParkingPoint";

  // The cut-scene object for a bike index (0, 1, 2; any other value the police one).
  static const char* cutSceneFor(int bikeIndex);

  sp::Ref<sp::SceneObject> player{"player"};  // the rescued player, while the cut scene runs

  // Whether a player has already been handled here.
  bool reached() const { return reached_; }

  void onTriggerBegin(sp::Collider& other) override;
  void enableHelicarControls();

 private:
  void rescue(sp::SceneObject& who);
  bool reached_ = false;
};
