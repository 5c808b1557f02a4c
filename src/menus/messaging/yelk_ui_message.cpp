#include "menus/messaging/yelk_ui_message.h"
#include "platform/core/text_case.h"

#include <algorithm>
#include <cctype>

namespace {

std::string replaceAll(std::string text, const std::string& value) {
  static const std::string kMarker = "%=";
  for (std::size_t at = text.find(kMarker); at != std::string::npos;
       at = text.find(kMarker, at + value.size()))
    text.replace(at, kMarker.size(), value);
  return text;
}
}  // namespace

void YELKUIMessage::Start() {
  YELKUIAnimator::Start();
  for (sp::Button* b : object().getComponentsInChildren<sp::Button>(true)) {
    std::string n = sp::toLower(b->object().name());
    if (n == "ok") okButton = b;
    if (n == "close") closeButton = b;
  }
  for (sp::Text* t : object().getComponentsInChildren<sp::Text>(true)) {
    const std::string& n = t->object().name();
    if (n == "heading") headingText = t;
    if (n == "content") contentText = t;
    if (n == "ok") okButtonText = t;
    if (n == "close") closeButtonText = t;
  }
  Init();
}

void YELKUIMessage::Init() {
  YELKUIAnimator::Init();
  if (sp::Button* b = okButton.get()) b->addListener([this] { okButtonPressed(); });
  if (sp::Button* b = closeButton.get()) b->addListener([this] { closeButtonPressed(); });
}

void YELKUIMessage::hidePanel(std::function<void()> outFinishCallback) {
  YELKUIAnimator::hidePanel(std::move(outFinishCallback));
  replaceVarFunc = nullptr;
  callBack = nullptr;
}

void YELKUIMessage::initMessageWithParameters(std::function<std::string()> getVarValue,
                                              int priority, const std::string& headingStr,
                                              const std::string& contentStr, int autoTurnOffTime,
                                              ShowAnimationType animType,
                                              std::function<void()> tweenInComplete,
                                              std::function<void()> tweenOutComplete,
                                              std::function<void(bool)> returnAction) {
  callBack = std::move(returnAction);
  showPanel(animType, nullptr);
}

void YELKUIMessage::okButtonPressed() {
  // The callback may start another message on this panel; it is called with its own copy.
  if (auto cb = callBack) cb(true);
  hidePanel(nullptr);
}

void YELKUIMessage::closeButtonPressed() {
  if (auto cb = callBack) cb(false);
  hidePanel(nullptr);
}

void YELKUIPanel::initMessageWithParameters(std::function<std::string()> getVarValue, int priority,
                                            const std::string& headingStr,
                                            const std::string& contentStr, int autoTurnOffTime,
                                            ShowAnimationType animType,
                                            std::function<void()> tweenInComplete,
                                            std::function<void()> tweenOutComplete,
                                            std::function<void(bool)> returnAction) {
  replaceVarFunc = std::move(getVarValue);
  headingStringCopy = headingStr;
  contentStringCopy = contentStr;
  callBack = std::move(returnAction);
  showPanel(animType, nullptr);
  // An earlier request's turn-off must not hide this message.
  if (turnOff_) stopRoutine(turnOff_);
  if (autoTurnOffTime != -1) turnOff_ = startRoutine(turnOffWithTime(autoTurnOffTime));
}

void YELKUIPanel::okButtonPressed() {
  YELKUIMessage::okButtonPressed();
}

void YELKUIPanel::closeButtonPressed() {
  YELKUIMessage::closeButtonPressed();
}

sp::Routine YELKUIPanel::turnOffWithTime(float delay) {
  co_await sp::wait(delay);
  hidePanel(nullptr);
}

void YELKUIPanel::onUpdate() {
  std::string value = replaceVarFunc ? replaceVarFunc() : "";
  if (messageState != YELKMessageState::animatingIn && messageState != YELKMessageState::showing)
    return;
  if (sp::Text* t = headingText.get()) {
    headingString = replaceAll(headingStringCopy, value);
    t->setText(headingString);
  }
  if (sp::Text* t = contentText.get()) {
    contentString = replaceAll(contentStringCopy, value);
    t->setText(contentString);
  }
}
