#pragma once
// A slider over a range; dragging along its width sets the value.
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"

namespace sp {

class Slider : public Component, public PointerHandler {
  SP_COMPONENT(Slider)
 public:
  ActionList<float> onValueChanged;
  bool interactable = true;
  bool wholeNumbers = false;
  // Shows the normalised value as its fill amount (optional).
  Ref<Image> fillImage{"fillImage"};

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float lo, float hi);
  float value() const { return value_; }
  // Clamped to the range (rounded with wholeNumbers); tells the listeners when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;

 private:
  bool apply(float v);
  float min_ = 0.f, max_ = 1.f, value_ = 0.f;
};

}  // namespace sp
