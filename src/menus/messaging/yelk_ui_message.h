#pragma once
// A pop-up message: heading, content, ok and close, a result callback, a live "%=" placeholder
// and an automatic turn-off.
#include <functional>
#include <string>

#include "menus/messaging/yelk_ui_animator.h"

class YELKUIMessage : public YELKUIAnimator {
  SP_COMPONENT(YELKUIMessage)
 public:
  std::function<void(bool)> callBack;
  YELKUIMessageType messageType = YELKUIMessageType::panelMessage;
  int currentlyShowingMessagePriority = 0;
  std::function<std::string()> replaceVarFunc;
  sp::Ref<sp::Text> headingText{"headingText"}, contentText{"contentText"},
      okButtonText{"okButtonText"}, closeButtonText{"closeButtonText"};
  sp::Ref<sp::Button> okButton{"okButton"}, closeButton{"closeButton"};
  std::string headingStringCopy, contentStringCopy;
  std::string headingString, contentString;

  void Start() override;
  void Init() override;
  void hidePanel(std::function<void()> outFinishCallback) override;
  // priority, tweenInComplete and tweenOutComplete are accepted and ignored.
  virtual void initMessageWithParameters(std::function<std::string()> getVarValue, int priority,
                                         const std::string& headingStr,
                                         const std::string& contentStr, int autoTurnOffTime,
                                         ShowAnimationType animType,
                                         std::function<void()> tweenInComplete,
                                         std::function<void()> tweenOutComplete,
                                         std::function<void(bool)> returnAction);
  virtual void okButtonPressed();
  virtual void closeButtonPressed();
};

class YELKUIPanel : public YELKUIMessage {
  SP_COMPONENT(YELKUIPanel)
 public:
  void initMessageWithParameters(std::function<std::string()> getVarValue, int priority,
                                 const std::string& headingStr, const std::string& contentStr,
                                 int autoTurnOffTime, ShowAnimationType animType,
                                 std::function<void()> tweenInComplete,
                                 std::function<void()> tweenOutComplete,
                                 std::function<void(bool)> returnAction) override;
  void okButtonPressed() override;
  void closeButtonPressed() override;
  // Waits `delay` seconds of game time, then hides the panel.
  sp::Routine turnOffWithTime(float delay);
  bool isTurnOffPending() const { return isRoutineRunning(turnOff_); }

  // The per-frame placeholder refresh.
  void onUpdate() override;

 private:
  sp::RoutineHandle turnOff_;
};
