#pragma once
// Moves one panel between an off-screen start placement and an on-screen end placement,
// scaling and fading it on the way; can shake it once it has arrived. The in and out
// transitions run on real time so panels animate while the game is paused.
#include <functional>

#include "menus/messaging/yelk_ui_types.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

class YELKUIAnimator : public sp::Component {
  SP_COMPONENT(YELKUIAnimator)
 public:
  PlacementLocation initialPlacement = PlacementLocation::none;
  PlacementLocation finalPlacement = PlacementLocation::none;
  ShowAnimationType currentShowAnim = ShowAnimationType::none;
  YELKMessageState messageState = YELKMessageState::idle;
  // Fractions of the canvas height and width until Init turns them into pixels.
  float yOffset = 0.f, xOffset = 0.f;
  float initialScale = 1.f, endScale = 1.f;
  float transitionDuration = 1.f;
  float startAlpha = 1.f, endAlpha = 1.f;
  // The panel's own rectangle (reference units until Init multiplies the size by the scale).
  sp::PixelRect imageRect;
  sp::Ref<sp::Canvas> myCanvas{"myCanvas"};
  sp::Ref<sp::OpacityGroup> canvasGroup{"canvasGroup"};
  sp::Vec2 initialPosition{0.f, 0.f}, finalPosition{0.f, 0.f};
  std::function<void()> tweenInCallBack, tweenOutCallBack;

  // The start-up step; runs once (when the panel starts, or at its first show or hide).
  virtual void Start();
  virtual void Init();
  virtual void resetPanel();
  virtual void hidePanel(std::function<void()> outFinishCallback);
  virtual void showPanel(ShowAnimationType endAnimType, std::function<void()> inFinishCallback);
  virtual void tweenInFinishCallBack();
  virtual void tweenOutFinishCallBack();

  void onStart() override { ensureStarted(); }

 protected:
  void ensureStarted();

 private:
  void setInitialPositions();
  void setFinalPositions();
  void runAppropriateTweenInFinishAnimation();
  // A new show, hide or reset first ends the running transition and the finishing shake,
  // without their completions, so an old hide cannot switch off a new message.
  void stopTweens();
  void place(sp::Vec2 position);

  bool started_ = false;
  sp::Quat restRotation_{1.f, 0.f, 0.f, 0.f};
  sp::Tween moveTween_, scaleTween_, fadeTween_, shakeTween_;
};
