#include "menus/messaging/yelk_messaging_system.h"

#include "platform/core/state_dump.h"

namespace {
struct Registry {
  sp::Ref<YelkMessagingSystem> instance;
};
sp::PerEngine<Registry> registry;
}  // namespace

YelkMessagingSystem* YelkMessagingSystem::Instance() {
  return registry->instance.get();
}

void YelkMessagingSystem::onCreate() {
  registry->instance = this;
  masterCanvas = &object();
  engine().stateDump().offer("messaging", *this);
}

void YelkMessagingSystem::onDestroy() {
  if (registry->instance.get() == this) registry->instance = nullptr;
}

void YelkMessagingSystem::onStart() {
  for (YELKUIPanel* p : object().getComponentsInChildren<YELKUIPanel>(true)) {
    const std::string& name = p->object().name();
    if (panelNamed(name)) {
      sp::log::error("YelkMessagingSystem: the panel name ", name,
                     " is used twice; the first one keeps it");
      continue;
    }
    YELKUIPanelDictionary.emplace_back(name, p);
  }
}

YELKUIPanel* YelkMessagingSystem::panelNamed(const std::string& name) const {
  for (auto& [n, panel] : YELKUIPanelDictionary)
    if (n == name) return panel.get();
  return nullptr;
}

void YelkMessagingSystem::admit(YELKUIPanel& panel, std::function<std::string()> replaceFunc,
                                const std::string& header, const std::string& content,
                                int turnOffTime, ShowAnimationType animType,
                                std::function<void(bool)> actionCallBack, int priority) {
  if (panel.messageState != YELKMessageState::idle &&
      panel.currentlyShowingMessagePriority < priority)
    return;
  panel.initMessageWithParameters(std::move(replaceFunc), priority, header, content, turnOffTime,
                                  animType, nullptr, nullptr, std::move(actionCallBack));
}

void YelkMessagingSystem::showPanel(const std::string& key,
                                    std::function<std::string()> replaceFunc,
                                    const std::string& header, const std::string& content,
                                    int turnOffTime, ShowAnimationType animType,
                                    std::function<void(bool)> actionCallBack, int priority,
                                    bool blockTouches) {
  if (YELKUIPanel* p = panelNamed(key))
    admit(*p, std::move(replaceFunc), header, content, turnOffTime, animType,
          std::move(actionCallBack), priority);
}

bool YelkMessagingSystem::showPanelWithFallBack(
    const std::string& key, std::function<std::string()> replaceFunc, const std::string& header,
    const std::string& content, int turnOffTime, ShowAnimationType animType,
    std::function<void(bool)> actionCallBack, int priority, bool blockTouches) {
  YELKUIPanel* named = panelNamed(key);
  if (!named) return false;
  YELKUIPanel* chosen = nullptr;
  if (named->messageState == YELKMessageState::idle) {
    chosen = named;
  } else {
    for (auto& [n, panel] : YELKUIPanelDictionary) {
      YELKUIPanel* p = panel.get();
      if (p && p->messageType == named->messageType && p->messageState == YELKMessageState::idle) {
        chosen = p;
        break;
      }
    }
  }
  if (!chosen) return false;
  admit(*chosen, std::move(replaceFunc), header, content, turnOffTime, animType,
        std::move(actionCallBack), priority);
  return true;
}
