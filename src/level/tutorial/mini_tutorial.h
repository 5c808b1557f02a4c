#pragma once
// One tutorial step: shows a message, highlights a control, switches on its guide objects and
// waits until the player performs the action it teaches.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class MiniTutorial : public sp::Component {
  SP_COMPONENT(MiniTutorial)
 public:
  static constexpr const char* kTransformer = "Transformer";
  static constexpr float kAfterActionPause = 2.f;

  // The name of the last step that was active at its first frame.
  static std::string& tutoNam();
  // Raised with the step's name when a step starts (MasterMiniTutorail logs it).
  static sp::Event<const std::string&>& stepStarted();

  std::string tutorialName;
  bool condition = false;
  bool isActive = false;
  sp::Ref<sp::Text> disText{"disText"};
  std::string messageToDisplay;
  sp::Ref<sp::Image> target{"target"};
  std::vector<sp::Ref<sp::SceneObject>> onOff;

  void StartTutorail();
  void StartInitiation() { StartTutorail(); }
  // Marks the taught action done; ignored while the step is not showing.
  void ActionToComplete();

  void onStart() override;

 private:
  sp::Routine Run();
  sp::RoutineHandle running_;
};

// Logs every step that starts while it is enabled; nothing else.
class MasterMiniTutorail : public sp::Component {
  SP_COMPONENT(MasterMiniTutorail)
 public:
  void onEnabled() override;
  void onDisabled() override;

 private:
  int listener_ = 0;
};
