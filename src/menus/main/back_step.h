#pragma once
// On a menu screen or pop-up: Escape does what its back button does. The showing one of the
// highest layer takes it (a pop-up over its screen), so Escape always goes one step back.
#include "platform/core/engine.h"
#include "platform/ui/button.h"

class BackStep : public sp::Component {
  SP_COMPONENT(BackStep)
 public:
  sp::Ref<sp::Button> backButton{"backButton"};
  // Screens 1, pop-ups over them 2, dialogs over those 3.
  int layer = 1;

  // The showing step of the highest layer (the first built among equals), or none.
  static BackStep* top();
  // Clicks the top step's back button; false when no step is showing.
  static bool goBack();
};

// The layers the builders use.
namespace back_layer {
inline constexpr int kScreen = 1;
inline constexpr int kPopup = 2;
inline constexpr int kDialog = 3;
}  // namespace back_layer
