#pragma once
// The objective pop-up: types a statement one character at a time. A new statement stops the
// running typing and clears the label first, so two statements never interleave.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class ObjectiveManager : public sp::Component {
  SP_COMPONENT(ObjectiveManager)
 public:
  static constexpr float kCharacterDelay = 0.01f;
  static constexpr float kSoundStopDelay = 2.5f;

  static ObjectiveManager* instance();

  sp::Ref<sp::Text> txt{"txt"};
  sp::Ref<sp::Text> missionStatement{"missionStatement"};
  sp::Ref<sp::Button> objectiveOKButton{"objectiveOKButton"};
  sp::Ref<sp::SceneObject> panel{"panel"};
  std::string objectivetext;

  void StartText(const std::string& str, const std::string& mState);
  void StartText(const std::string& str);
  // A mission's text from below (foundation/level_link.h), shown by the current manager.
  void heardObjective(std::string str, std::string mState);
  bool isTyping() const;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void beginTyping();
  sp::Routine Typing();
  sp::RoutineHandle typing_;
};
