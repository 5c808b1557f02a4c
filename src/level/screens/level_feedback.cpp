#include "level/screens/level_feedback.h"

#include <cmath>
#include <numbers>

#include "level/manager/local_game_manager.h"
#include "level/screens/ui_manager.h"
#include "platform/gfx/camera.h"

namespace {

float unscaledDt() {
  return sp::engine().time().unscaledDeltaTime();
}

// Overshoots a little and settles: a pop rather than a slide.
float easeOutBack(float t) {
  const float c = 1.70158f, u = t - 1.f;
  return 1.f + (c + 1.f) * u * u * u + c * u * u;
}

}  // namespace

const char* FailReasonText::reasonText(LevelFailReason reason) {
  switch (reason) {
    case LevelFailReason::timeUp:
      return "Time up";
    case LevelFailReason::healthDown:
      return "Destroyed";
    case LevelFailReason::carReach:
      return "The car got away";
  }
  return "";
}

void FailReasonText::onEnabled() {
  auto* m = LocalGameManager::instance();
  if (sp::Text* t = text.get()) t->setText(m ? reasonText(m->levelFail) : "");
}

void HurtFeedback::onEnabled() {
  LocalGameManager::HealthReducedEvent().add([this](float left) { hurt(left); }, this);
}

void HurtFeedback::onDisabled() {
  LocalGameManager::HealthReducedEvent().removeAll(this);
  flashLeft_ = markerLeft_ = 0.f;
  if (sp::Image* f = flash.get()) f->object().setActive(false);
  if (sp::SceneObject* m = marker.get()) m->setActive(false);
}

void HurtFeedback::hurt(float) {
  ++hurts_;
  flashLeft_ = flashSeconds;
  if (sp::Image* f = flash.get()) f->object().setActive(true);
  pointMarker();
}

void HurtFeedback::pointMarker() {
  sp::SceneObject* m = marker.get();
  sp::Camera* cam = sp::Camera::main(engine());
  if (!m || !cam) return;
  const sp::Transform& eye = cam->transform();
  const sp::Vec3 from = eye.position();
  sp::SceneObject* nearest = nullptr;
  float best = threatRange;
  for (sp::SceneObject* e : engine().findAllWithTag("Enemy")) {
    float d = sp::math::distance(e->transform().position(), from);
    if (d < best) best = d, nearest = e;
  }
  if (!nearest) return;
  // The threat's bearing from the camera's heading: 0 straight ahead (the screen's top).
  sp::Vec3 to = nearest->transform().position() - from;
  float side = sp::math::dot(to, eye.right()), ahead = sp::math::dot(to, eye.forward());
  float bearing = std::atan2(side, ahead);
  auto* rect = m->getComponent<sp::UiRect>();
  if (!rect) return;
  rect->setLocalPositionScaled(
      {std::sin(bearing) * markerRadius.x, std::cos(bearing) * markerRadius.y});
  // Tangent to the ellipse, like a bracket on the threat's side.
  m->transform().setLocalEulerAngles(
      sp::Vec3(0.f, 0.f, -bearing * 180.f / std::numbers::pi_v<float>));
  markerLeft_ = markerSeconds;
  m->setActive(true);
}

void HurtFeedback::onUpdate() {
  const float dt = unscaledDt();
  if (flashLeft_ > 0.f) {
    flashLeft_ = std::max(0.f, flashLeft_ - dt);
    if (sp::Image* f = flash.get()) {
      f->color.a = flashAlpha * flashLeft_ / std::max(0.01f, flashSeconds);
      if (flashLeft_ <= 0.f) f->object().setActive(false);
    }
  }
  if (markerLeft_ > 0.f) {
    markerLeft_ = std::max(0.f, markerLeft_ - dt);
    if (markerLeft_ <= 0.f)
      if (sp::SceneObject* m = marker.get()) m->setActive(false);
  }
}

void WinBanner::onEnabled() {
  age_ = 0.f;
  transform().setLocalScale(sp::Vec3(0.3f));
  UIManager::screenShown().add(
      [this](const std::string& panel) {
        if (panel != "gamePlay") object().setActive(false);
      },
      this);
}

void WinBanner::onDisabled() {
  UIManager::screenShown().removeAll(this);
}

void WinBanner::onUpdate() {
  age_ += unscaledDt();
  float k = easeOutBack(sp::math::clamp01(age_ / std::max(0.01f, popSeconds)));
  transform().setLocalScale(sp::Vec3(0.3f + 0.7f * k));
}

void CounterBounce::bounce() {
  ++bounces_;
  left_ = seconds;
}

void CounterBounce::onUpdate() {
  if (left_ <= 0.f) return;
  left_ = std::max(0.f, left_ - unscaledDt());
  float u = 1.f - left_ / std::max(0.01f, seconds);
  transform().setLocalScale(sp::Vec3(1.f + height * std::sin(std::numbers::pi_v<float> * u)));
}

void PickupPop::onCreate() {
  if (auto* r = object().getComponent<sp::UiRect>()) home_ = r->localPosition();
}

void PickupPop::onEnabled() {
  age_ = 0.f;
  if (auto* r = object().getComponent<sp::UiRect>()) r->setLocalPosition(home_);
  transform().setLocalScale(sp::Vec3(1.f));
}

void PickupPop::onUpdate() {
  auto* r = object().getComponent<sp::UiRect>();
  sp::UiRect* to = counter.get();
  if (!r || !to) return;
  age_ += unscaledDt();
  float u = sp::math::clamp01(age_ / std::max(0.01f, seconds));
  // A quick rise, then along a straight line into the counter, shrinking on the way.
  sp::Vec2 start = home_;
  sp::Vec2 end = to->canvasPosition() - (r->canvasPosition() - r->localPosition());
  float ease = u * u * (3.f - 2.f * u);
  r->setLocalPosition(start + (end - start) * ease);
  transform().setLocalScale(sp::Vec3(1.3f - 0.8f * u));
  if (u < 1.f) return;
  object().setActive(false);
  if (CounterBounce* b = bounceOnArrival.get()) b->bounce();
}
