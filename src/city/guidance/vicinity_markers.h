#pragma once
// Guidance objects and sirens shown only near the player's car or robot, and the traffic
// spawner kept on the active player form.
#include <string>

#include "city/scenery/vicinity_toggle.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

class ArrowsVicinityCheck : public sp::Component {
  SP_COMPONENT(ArrowsVicinityCheck)
 public:
  sp::SceneObject* objectToDisable() const { return vicinity_.detail(); }
  void onStart() override { vicinity_.begin(*this, 150.f, 2.f); }

 private:
  std::string tagToFollow_ = "Player";  // not read
  city::VicinityToggle vicinity_;
};

class TurnOnInVicinity : public sp::Component {
  SP_COMPONENT(TurnOnInVicinity)
 public:
  std::string tagToFollow = "Player";  // not read
  sp::Ref<sp::AudioSource> audiosource{"audiosource"};
  sp::ClipRef audioclip;
  float distanceToOn = 50.f;

  sp::SceneObject* objectToDisable() const { return vicinity_.detail(); }
  void onStart() override { vicinity_.begin(*this, distanceToOn, 2.f); }
  void onTriggerBegin(sp::Collider& other) override;

 private:
  city::VicinityToggle vicinity_;
};

class SetSpawnerChildOfActiveCameraAtRuntime : public sp::Component {
  SP_COMPONENT(SetSpawnerChildOfActiveCameraAtRuntime)
 public:
  sp::Ref<sp::Transform> trafficSpawner{"trafficSpawner"};

  void UpdateCamParent(sp::Transform* parentCamera);
  void onEnabled() override;
  void onDisabled() override;
};
