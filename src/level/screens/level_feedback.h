#pragma once
// What the playing screen answers the player with: why a level failed, a banner at a win, a
// red flash and a marker toward the threat when the player is hurt, a pickup flying into its
// counter and the counter's bounce. Each is one small widget set made with the scene and
// switched on and off (nothing is made while playing).
#include <string>

#include "level/manager/level_fail_reason.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The fail screen's reason line, written whenever the screen opens.
class FailReasonText : public sp::Component {
  SP_COMPONENT(FailReasonText)
 public:
  sp::Ref<sp::Text> text{"text"};
  static const char* reasonText(LevelFailReason reason);
  void onEnabled() override;
};

// A red flash over the view and a marker on an ellipse round the screen's centre, toward the
// nearest enemy as the camera sees it, each time the health pool drops.
class HurtFeedback : public sp::Component {
  SP_COMPONENT(HurtFeedback)
 public:
  sp::Ref<sp::Image> flash{"flash"};
  sp::Ref<sp::SceneObject> marker{"marker"};
  float flashAlpha = 0.35f;
  float flashSeconds = 0.45f;
  float markerSeconds = 1.2f;
  // The marker's ellipse, reference pixels from the centre.
  sp::Vec2 markerRadius{330.f, 220.f};
  // Enemies farther than this are no threat the marker shows.
  float threatRange = 80.f;

  int hurts() const { return hurts_; }

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

 private:
  void hurt(float healthLeft);
  void pointMarker();
  float flashLeft_ = 0.f;
  float markerLeft_ = 0.f;
  int hurts_ = 0;
};

// The win banner: pops in when the celebration switches it on, goes when another screen opens.
class WinBanner : public sp::Component {
  SP_COMPONENT(WinBanner)
 public:
  float popSeconds = 0.35f;
  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

 private:
  float age_ = 0.f;
};

// A short bounce of a counter's widget (the coins counter when a pickup lands in it).
class CounterBounce : public sp::Component {
  SP_COMPONENT(CounterBounce)
 public:
  float seconds = 0.3f;
  float height = 0.35f;  // extra scale at the top of the bounce
  void bounce();
  int bounces() const { return bounces_; }
  void onUpdate() override;

 private:
  float left_ = 0.f;
  int bounces_ = 0;
};

// The pickup's icon, shown by the level manager where it was taken: it flies into its counter
// and shrinks, then hides and bounces the counter.
class PickupPop : public sp::Component {
  SP_COMPONENT(PickupPop)
 public:
  sp::Ref<sp::UiRect> counter{"counter"};
  sp::Ref<CounterBounce> bounceOnArrival{"bounceOnArrival"};
  float seconds = 0.55f;
  void onCreate() override;
  void onEnabled() override;
  void onUpdate() override;

 private:
  sp::Vec2 home_{0.f};
  float age_ = 0.f;
};
