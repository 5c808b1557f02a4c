#pragma once
// Two decorations: a button whose fill keeps running from empty to full, and a list that
// scrolls itself slowly toward the far end.
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"

class ButtonFillTweener : public sp::Component {
  SP_COMPONENT(ButtonFillTweener)
 public:
  sp::Ref<sp::Image> image{"image"};
  static constexpr float kSeconds = 2.5f;

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  sp::Tween tween_;
};

class AutoScroller : public sp::Component {
  SP_COMPONENT(AutoScroller)
 public:
  sp::Ref<sp::ScrollView> scrollRect{"scrollRect"};
  sp::Tween tween;
  static constexpr float kSeconds = 95.f;

  // Toward the top from below the middle, toward the bottom from above it; still at the middle.
  void startAutoScroll();

  void onStart() override;
};
