#pragma once
// Parts of the missions piece: the car's RESCUE button, the chase's getaway car and the first
// level's tutorial.
#include <vector>
#include "level/tutorial/mini_tutorial.h"

#include "platform/core/engine.h"

namespace scenes::gameplay {

struct GameplayContext;

// Shows its button only while a rescue mission runs.
class RescueButtonSwitch : public sp::Component {
  SP_COMPONENT(RescueButtonSwitch)
 public:
  sp::Ref<sp::SceneObject> button{"button"};
  void onUpdate() override;
};

// Starts the level's own mission (named by its data) once the objective is read and no
// tutorial step is on show, and switches the mission markers off.
class LevelMissionStarter : public sp::Component {
  SP_COMPONENT(LevelMissionStarter)
 public:
  static constexpr float kDelay = 2.f;  // seconds of play before the mission's statement
  std::vector<sp::Ref<sp::SceneObject>> markers;
  bool started = false;
  float waited = 0.f;
  int missionModeFrames = 0;  // frames seen in the mission mode before its start
  void onUpdate() override;
  void start();
};

// The button goes in the car controls; its switch on `holder`.
// Completes its step while the gas button on its object is held.
class GasHeldAction : public sp::Component {
  SP_COMPONENT(GasHeldAction)
 public:
  sp::Ref<MiniTutorial> step{"step"};
  void onUpdate() override;
};

void addRescueButton(GameplayContext& ctx, sp::SceneObject& holder);
// The chase's getaway car at `at`, inactive until the chase hands it out.
sp::SceneObject& addGetawayCar(GameplayContext& ctx, const sp::Vec3& at);
void addTutorial(GameplayContext& ctx);

}  // namespace scenes::gameplay
