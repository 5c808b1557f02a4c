#pragma once
// The capture mission's pieces. A suspect gives up when the player reaches them and rides along
// behind the player from then on; "DropPoint" opens when a suspect is caught and takes them in
// when the player brings them there, which the mission's check reads as done.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

class CaptureTarget : public sp::Component {
  SP_COMPONENT(CaptureTarget)
 public:
  static constexpr const char* kCaughtName = "Suspect(Caught)";
  static constexpr float kRideBehind = 3.f;  // metres behind the player while carried

  bool caught = false;
  sp::Ref<sp::SceneObject> carrier{"carrier"};  // the player's form that caught them

  void onTriggerBegin(sp::Collider& other) override;
  void onUpdate() override;
  // Taken in at the drop point: switched off.
  void deliver();
};

class CaptureDropPoint : public sp::Component {
  SP_COMPONENT(CaptureDropPoint)
 public:
  static constexpr const char* kName = "DropPoint";
  int delivered = 0;

  // Marker on, children (the trigger and the beacon) shown.
  void open();
  bool isOpen() const;
  void onTriggerBegin(sp::Collider& other) override;
};
