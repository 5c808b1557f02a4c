/*
 * Works out a canvas's pixel size and its scale against the reference resolution, on each call, so
 * screen changes need no update step.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/ui/ui_system.h"

namespace sp {

void Canvas::onCreate() {
  UiSystem::of(engine());
}

float Canvas::pixelWidth() const {
  return fixedWidth_ > 0.f ? fixedWidth_ : UiSystem::of(engine()).screenWidth();
}

float Canvas::pixelHeight() const {
  return fixedHeight_ > 0.f ? fixedHeight_ : UiSystem::of(engine()).screenHeight();
}

// Width and height are judged separately: 0 for one hands just that one back to the screen.
void Canvas::setPixelSize(float w, float h) {
  fixedWidth_ = w;
  fixedHeight_ = h;
}

float Canvas::scaleFactor() const {
  if (fixedScale_ > 0.f) return fixedScale_;
  if (referenceWidth <= 0.f || referenceHeight <= 0.f) return 1.f;
  float w = pixelWidth() / referenceWidth, h = pixelHeight() / referenceHeight;
  // log2 needs positive ratios.
  if (w <= 0.f || h <= 0.f) return 1.f;
  float m = math::clamp01(matchWidthOrHeight);
  // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at an even match give 1, where a
  // plain average gives 1.25.
  return std::exp2(std::log2(w) * (1.f - m) + std::log2(h) * m);
}

}  // namespace sp
