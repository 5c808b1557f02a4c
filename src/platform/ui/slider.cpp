/*
 * Keeps a value inside a range and turns touches into values. The setters end in apply(), which
 * cleans the number, stores it and refreshes the fill image; setValue() then calls the listeners
 * only if the stored value changed.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/opacity_group.h"

namespace sp {

void Slider::setRange(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  min_ = lo;
  max_ = hi;
  setValue(value_);
}

bool Slider::apply(float v) {
  // NaN is the one value unequal to itself; it becomes the minimum.
  if (v != v) v = min_;
  v = math::clamp(v, min_, max_);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Refreshed even for an unchanged value: 5 fills 0.5 of 0..10 but 0.25 of 0..20.
  if (Image* fill = fillImage.get()) fill->setFillAmount(normalizedValue());
  return changed;
}

void Slider::setValue(float v) {
  if (apply(v)) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  apply(v);
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::setNormalizedValue(float t) {
  setValue(min_ + (max_ - min_) * math::clamp01(t));
}

bool Slider::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::Down || t == PointerEventType::Drag ||
         t == PointerEventType::BeginDrag;
}

void Slider::onPointer(const PointerEvent& e) {
  if (!interactable || !OpacityGroup::interactableAt(object())) return;
  UiRect* r = object().getComponent<UiRect>();
  if (!r) return;
  PixelRect pr = r->canvasRect();
  if (pr.width <= 0.f) return;
  setNormalizedValue((e.position.x - pr.x) / pr.width);
}

}  // namespace sp
