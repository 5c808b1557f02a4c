#pragma once
// The registry of the menu's pop-up panels: callers name a panel by its object name and never
// hold panel references themselves.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/messaging/yelk_ui_message.h"

class YelkMessagingSystem : public sp::Component {
  SP_COMPONENT(YelkMessagingSystem)
 public:
  static YelkMessagingSystem* Instance();

  sp::Ref<sp::SceneObject> masterCanvas{"masterCanvas"};
  // Panel object name → panel, in hierarchy order.
  std::vector<std::pair<std::string, sp::Ref<YELKUIPanel>>> YELKUIPanelDictionary;

  // turnOffTime: whole seconds, or -1 to stay until a button is pressed. blockTouches has no
  // effect.
  void showPanel(const std::string& messageObjectNameKey, std::function<std::string()> replaceFunc,
                 const std::string& header, const std::string& content, int turnOffTime,
                 ShowAnimationType animType, std::function<void(bool)> actionCallBack, int priority,
                 bool blockTouches);
  // As showPanel, but a busy panel hands the request to an idle one of the same type. False
  // only when no panel was found.
  bool showPanelWithFallBack(const std::string& messageObjectNameKey,
                             std::function<std::string()> replaceFunc, const std::string& header,
                             const std::string& content, int turnOffTime,
                             ShowAnimationType animType, std::function<void(bool)> actionCallBack,
                             int priority, bool blockTouches);

  YELKUIPanel* panelNamed(const std::string& name) const;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void admit(YELKUIPanel& panel, std::function<std::string()> replaceFunc,
             const std::string& header, const std::string& content, int turnOffTime,
             ShowAnimationType animType, std::function<void(bool)> actionCallBack, int priority);
};
