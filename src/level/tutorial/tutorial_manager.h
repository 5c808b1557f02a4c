#pragma once
// The first level's tutorial: a fixed sequence of steps, then the "fire" step, then the
// mission starts; steps can also run by name or as a custom list of names.
#include <string>
#include <vector>

#include "level/tutorial/mini_tutorial.h"
#include "platform/core/engine.h"

class TutorialManager : public sp::Component {
  SP_COMPONENT(TutorialManager)
 public:
  static constexpr const char* kTutorialPref = "Tu";

  static TutorialManager* instance();

  std::vector<sp::Ref<MiniTutorial>> seq;
  int seqIndex = 0;
  sp::Ref<MiniTutorial> fire{"fire"};
  sp::Ref<MiniTutorial> jump{"jump"};
  sp::Ref<MiniTutorial> joystick{"joystick"};
  sp::Ref<MiniTutorial> aim{"aim"};
  sp::Ref<MiniTutorial> panCamera{"panCamera"};
  sp::Ref<MiniTutorial> currentTutorial{"currentTutorial"};
  bool isPlayingSequence = false;
  bool sequenceComplete = false;
  std::vector<std::string> customArray;
  int cusIndexSequence = 0;
  std::vector<std::string> cusChecking;
  sp::Ref<sp::SceneObject> canvas{"canvas"};
  sp::Ref<sp::SceneObject> mainHub{"mainHub"};

  // Whether StartTutorialSeq would start the sequence: on the first play only ("Tu" was not
  // yet stored when the manager was first enabled) and when the sequence is in use.
  bool canStartSequence() const;
  void StartTutorialSeq();
  void TriggerTutorial(MiniTutorial* step);
  void TriggerTutorial(const std::string& name);
  void TriggerTutorial(int index);
  void TriggerTutorial(const std::vector<std::string>& names);
  void PlaySequence(int index) { TriggerTutorial(index); }
  std::vector<std::string> CustomTutorialIndex(const std::vector<std::string>& names);
  bool IsPlayingSequence() const { return isPlayingSequence; }
  void CurrentTutorialCompleted();
  bool wasDoneBefore() const { return doneBefore_; }

  void onEnabled() override;
  void onDestroy() override;

 private:
  void TutorialComplete();
  void start(MiniTutorial& step);
  MiniTutorial* stepNamed(const std::string& name) const;
  bool running() const;
  bool noted_ = false;
  bool doneBefore_ = false;
};

// Guards one step: stores it, refuses a second while one runs, and forgets it at the end.
class CustomTutorial : public sp::Component {
  SP_COMPONENT(CustomTutorial)
 public:
  std::vector<sp::Ref<sp::SceneObject>> list;
  bool runningTutorial = false;
  bool tutorialCompleted = false;
  bool tutorialStarted = false;
  sp::Ref<MiniTutorial> current{"current"};

  void InitTutorial(MiniTutorial* step);
  void StartTutorial(MiniTutorial* step, std::function<void()> act);
  void EndTutorail();
};
