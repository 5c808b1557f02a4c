#include "menus/messaging/ui_decorations.h"

#include <cmath>

#include "platform/tween/targets.h"

void ButtonFillTweener::onCreate() {
  image = getComponent<sp::Image>();
}

void ButtonFillTweener::onEnabled() {
  if (!image) return;
  tween_.kill();
  image->setFillAmount(0.f);
  tween_ = sp::tween::fillTo(*image, 1.f, kSeconds)
               .setEase(sp::Ease::InOutSine)
               .setLoops(-1, sp::LoopType::Restart);
}

void ButtonFillTweener::onDisabled() {
  tween_.kill();
}

void AutoScroller::onStart() {
  if (scrollRect) scrollRect->onValueChanged.add([this](sp::Vec2) { startAutoScroll(); }, this);
}

void AutoScroller::startAutoScroll() {
  tween.kill();
  if (!scrollRect) return;
  float v = scrollRect->verticalNormalizedPosition();
  if (std::abs(v - 0.5f) < 1e-5f) return;
  // The tween's own steps change the value, so every step restarts it from where it is.
  tween = sp::tween::scrollVerticalTo(*scrollRect, v < 0.5f ? 1.f : 0.f, kSeconds)
              .setEase(sp::Ease::Linear);
}
