#pragma once
// Holders the menus keep from the pop-up framework; none of them has behaviour of its own.
#include <string>

#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

class UILevelSelectThumb : public sp::Component {
  SP_COMPONENT(UILevelSelectThumb)
 public:
  sp::Ref<sp::Image> selectedImage{"selectedImage"};
  sp::Ref<sp::Image> lockImage{"lockImage"};
  // Shown once the level has been won.
  sp::Ref<sp::SceneObject> completeMark{"completeMark"};
};

class YelkPanel : public sp::Component {
  SP_COMPONENT(YelkPanel)
 public:
  virtual void initMessageWithParameters(const std::string& headingText,
                                         const std::string& contentText,
                                         std::function<void()> tweenInComplete,
                                         std::function<void()> tweenOutComplete,
                                         std::function<void(bool)> returnAction) {}
  virtual void okButtonPressed() {}
  virtual void crossButtonPressed() {}
};

class YelkUserCommPanel : public YelkPanel {
  SP_COMPONENT(YelkUserCommPanel)
 public:
  sp::Ref<sp::Text> heading{"heading"};
  sp::Ref<sp::Text> content{"content"};
  sp::Ref<sp::UiRect> myRect{"myRect"};
  sp::Vec2 outSidePosition{0.f, 0.f};
  sp::Vec2 insidePosition{0.f, 0.f};
};

class YelkUIEffects : public sp::Component {
  SP_COMPONENT(YelkUIEffects)
 public:
  bool playOnEnable = false;
  bool isAnimating = false;
  bool tweenEnded = false;
  sp::Tween inTween;
  sp::Tween outTween;
  void runTween() {}
};
