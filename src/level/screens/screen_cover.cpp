#include "level/screens/screen_cover.h"

#include "level/screens/ui_manager.h"

void ScreenCover::onEnabled() {
  UIManager::screenShown().add([this](const std::string& p) { shown(p); }, this);
}

void ScreenCover::onDisabled() {
  UIManager::screenShown().removeAll(this);
}

void ScreenCover::shown(const std::string& panel) {
  if (panel == "gamePlay") {
    for (auto& o : hidden_)
      if (auto* obj = o.get()) obj->setActive(true);
    hidden_.clear();
    return;
  }
  for (auto& o : closed)
    if (auto* obj = o.get()) obj->setActive(false);
  for (auto& o : covered)
    if (auto* obj = o.get(); obj && obj->activeSelf()) {
      obj->setActive(false);
      hidden_.emplace_back(obj);
    }
}
