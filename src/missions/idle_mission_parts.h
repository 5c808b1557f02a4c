#pragma once
// Level parts that keep values for the scene and measure nothing.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class TimeManager : public sp::Component {
  SP_COMPONENT(TimeManager)
 public:
  static TimeManager* instance();
  float time = 0.f;
  float timer = 0.f;
  void onStart() override;
  void onDestroy() override;
};

class StuntAndDistanceManager : public sp::Component {
  SP_COMPONENT(StuntAndDistanceManager)
 public:
  std::vector<sp::Ref<sp::SceneObject>> allCars;
  float distanceTravelled = 0.f;
  float driftTime = 0.f;
  float flyTime = 0.f;
  sp::Ref<sp::SceneObject> driftTimeUI{"driftTimeUI"};
  sp::Ref<sp::SceneObject> flyTimeUI{"flyTimeUI"};
  sp::Ref<sp::Text> driftText{"driftText"};
  sp::Ref<sp::Text> flytext{"flytext"};
  void cooldownDrift() {
    if (auto* o = driftTimeUI.get()) o->setActive(false);
  }
  void cooldownFly() {
    if (auto* o = flyTimeUI.get()) o->setActive(false);
  }
};

class KilometersHandler : public sp::Component {
  SP_COMPONENT(KilometersHandler)
 public:
  bool moving = false;
  void onEnter() { moving = true; }
  void onExit() { moving = false; }
};
