#pragma once
// The settings screen: music and effects volume, mute, full screen or a window, the controls
// table and a reset of the saved progress behind a question. It lives on the permanent canvas,
// so the main panel and a level's pause screen open the same panel.
#include <functional>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class DataDeletionScript;

class SettingsPanel : public sp::Component {
  SP_COMPONENT(SettingsPanel)
 public:
  static SettingsPanel* instance();

  sp::Ref<sp::Text> musicValue{"musicValue"};
  sp::Ref<sp::Image> musicBar{"musicBar"};
  sp::Ref<sp::Text> effectsValue{"effectsValue"};
  sp::Ref<sp::Image> effectsBar{"effectsBar"};
  sp::Ref<sp::Text> muteText{"muteText"};
  sp::Ref<sp::Text> displayText{"displayText"};
  sp::Ref<sp::SceneObject> resetQuestion{"resetQuestion"};
  sp::Ref<DataDeletionScript> dataDeletion{"dataDeletion"};

  // Shows the panel; `onClose` runs when BACK (or Escape) closes it.
  void open(std::function<void()> onClose = {});
  void close();
  bool isOpen() const { return object().activeSelf(); }

  void musicStep(int steps);  // ±1: one tenth
  void effectsStep(int steps);
  void toggleMute();
  void toggleFullscreen();
  void askReset();
  void cancelReset();
  // The data-deletion script, then the menu again from its start, as on a first launch.
  void confirmReset();
  // Labels and bars from the stored settings.
  void refresh();

  static constexpr const char* kFullScreen = "Settings.FullScreen";  // int, 1 = full screen
  static constexpr float kStep = 0.1f;

  void onCreate() override;

 private:
  std::function<void()> onClose_;
  bool statsShownBefore_ = false;
};
