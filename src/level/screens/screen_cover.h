#pragma once
// Keeps the playing screen's own layers off the other screens: while any screen but the playing
// HUD is up, `covered` objects are hidden and come back as they were with the HUD (the
// minimap); `closed` ones are hidden for good (the objective pop-up, whose OK would otherwise
// stand over the fail and complete screens' buttons).
#include <string>
#include <vector>

#include "platform/core/engine.h"

class ScreenCover : public sp::Component {
  SP_COMPONENT(ScreenCover)
 public:
  std::vector<sp::Ref<sp::SceneObject>> covered;
  std::vector<sp::Ref<sp::SceneObject>> closed;

  void onEnabled() override;
  void onDisabled() override;

 private:
  void shown(const std::string& panel);
  std::vector<sp::Ref<sp::SceneObject>> hidden_;  // covered ones this hid
};
