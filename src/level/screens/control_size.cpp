#include "level/screens/control_size.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/button.h"

namespace {
constexpr float kHalfW = 640.f, kHalfH = 360.f;
// Nearer the side than this: a column; lower or higher than this: a row.
constexpr float kColumnX = 300.f, kRowY = 150.f;

bool sizedControl(const sp::SceneObject& o) {
  return o.getComponent<sp::Button>() || o.getComponent<sp::TouchJoystick>() ||
         o.getComponent<sp::FireButton>() || o.getComponent<sp::GasButton>();
}

float towardEdge(float v, float half, float edgeFrom, float k) {
  if (std::abs(v) <= edgeFrom) return v * k;
  float edge = v < 0.f ? -half : half;
  return edge + (v - edge) * k;
}
}  // namespace

sp::Vec2 ControlSize::placeAt(sp::Vec2 place, float k) {
  return {towardEdge(place.x, kHalfW, kColumnX, k), towardEdge(place.y, kHalfH, kRowY, k)};
}

bool ControlSize::small() const {
  const std::string mode = engine().settings().getString("ui.controlSize", "auto");
  if (mode == "small") return true;
  if (mode == "large") return false;
  return !engine().headless() && !sp::Input::of(engine()).touchUsed();
}

void ControlSize::onStart() {
  auto add = [this](sp::SceneObject& o) {
    layouts_.emplace_back();
    layouts_.back().capture(o);
  };
  if (controls)
    for (const auto& g : controls->children())
      for (const auto& ch : g->children())
        if (sizedControl(*ch)) add(*ch);
  for (auto& b : buttons)
    if (b) add(*b);
  apply(small());
}

void ControlSize::onUpdate() {
  if (shown_ != (small() ? 1 : 0)) apply(small());
}

void ControlSize::apply(bool s) {
  shown_ = s ? 1 : 0;
  for (auto& h : keyboardHints)
    if (h) h->setActive(s);
  for (sp::LayoutSnapshot& l : layouts_) {
    if (!s) {
      l.restore();
      continue;
    }
    l.apply(kSmall, placeAt(l.rootPlace(), kSmall), false, 12);
  }
}
